// Experiment III: two spring dynamometers side by side, hanging from the stand's arm, their
// hooks joined by a wire bar whose middle holds the load. Load (g) = clock: 0, 100 (one
// weight) or 200 (100 + 50 + 50). The bar's pointer readings come from the answer key
// (answer_key.inc, written by render.sh); each dynamometer stretches as far as the bar drops.
#version 3.7;
#include "lab.inc"
#include "answer_key.inc"

#declare Load = clock;
#declare RBar = KeyReading[3][Load / 100];
#declare RZero = KeyReading[3][0] - DynRodLen; // the dynamometers' zero marks
#declare RPointer = RBar - DynRodLen;

// The camera and the ruler, read also by the test of the photos' readings. The turned camera
// sees the ruler, at the picture's right, from farther off than the picture's middle, so the
// middle is drawn a little larger: near the bar pointer's readings the ruler then shows 20
// pixels a centimetre with its millimetre marks on whole pixel rows, as an unturned camera
// would. At 2 pixels a millimetre a mark between two rows would grey them both and leave no
// mark at all.
#declare PxPerCm = 20.5406;
#declare RulerPxPerCm = 20;
#declare CameraX = 0;
#declare CameraTop = 1.18705;
#declare RulerEdge = 8.05;
#declare CameraEye = 6;
// the camera's turn towards the set-up, degrees (0: its image plane parallel to the ruler)
#declare CameraPitch = 4;
#declare CameraYaw = 5;
// where the dynamometers hang
#declare XDyn = 5.5;

#declare BarR = 0.07;
#declare RArm = 2.3;
#declare ArmR = 0.35;
#declare RBench = 41.2;
#declare ZWall = 30;
#declare ZRod = 0;

LabCamera(PxPerCm, CameraX, CameraTop, CameraEye)
LabLight(-22)
LabWall(ZWall)
LabBench(RBench, ZWall)

StandRod(-10.3, ZRod, RBench, -22, -6.5, -6)
BossAndArm(-10.3, ZRod, RArm, ArmR, RulerEdge - 0.7)
RulerClamp(-10.3, ZRod, RArm, RulerEdge, 3, 0.5, 1)

#declare LeftDyn = union { Dynamometer(-XDyn, RArm, ArmR, RZero, RPointer, BarR) }
#declare RightDyn = union { Dynamometer(XDyn, RArm, ArmR, RZero, RPointer, BarR) }
#declare RightHook = object { DynHook }
object { LeftDyn }
object { RightDyn }
Apart(LeftDyn, RightDyn, "the two dynamometers")

// the pointer's wire wound on the bar beside the right hook, its arrow at the ruler
#declare ThePointer = union { BarPointer(XDyn + 0.3, RBar, BarR, 4, RulerEdge - 0.03) }
object { ThePointer }
Apart(ThePointer, RightHook, "the pointer's winding and the dynamometer's hook")
// the bar, its left end bent down so the hook cannot slide off; the winding stops the right
union {
    cylinder { <-XDyn - 0.45, -RBar, 0>, <PointerWound + 0.05, -RBar, 0>, BarR }
    sphere { <-XDyn - 0.45, -RBar, 0>, BarR }
    cylinder { <-XDyn - 0.45, -RBar, 0>, <-XDyn - 0.45, -RBar - 0.35, 0>, BarR }
    sphere { <PointerWound + 0.05, -RBar, 0>, BarR }
    texture { SteelTex }
}

#declare TheRuler = union { Ruler(RulerEdge, 0, 0, RBench - 0.5, 3, 0.7, 0.45) }
object { TheRuler }
Apart(RightDyn, TheRuler, "the dynamometer and the ruler")
Apart(ThePointer, TheRuler, "the pointer and the ruler")
#if (Load > 0)
    #declare Hung = union {
        #if (Load = 100)
            WeightChain(0, RBar - BarR - HookWr, array[1] { 100 })
        #else
            WeightChain(0, RBar - BarR - HookWr, array[3] { 100, 50, 50 })
        #end
    }
    object { Hung }
    Apart(Hung, TheRuler, "the weights and the ruler")
    Apart(Hung, LeftDyn, "the weights and a dynamometer")
    Apart(Hung, RightDyn, "the weights and a dynamometer")
    Apart(Hung, box { <-300, -RBench - 4, -120>, <300, -RBench, ZWall> }, "the weights and the bench")
#end
