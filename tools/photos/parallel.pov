// Experiment III: two spring dynamometers side by side, hanging from the stand's arm, their
// hooks joined by a wire bar whose middle holds the load. Load (g) = clock: 0, 100 (one
// weight) or 200 (100 + 50 + 50).
#version 3.7;
#include "lab.inc"

#declare Load = clock;

#declare PxPerCm = 20;
#declare RZero = 5.9;                  // the dynamometers' zero marks
#declare Stretch = Load / 100 * 2.5;   // each carries half the load: 19.6 N/m each
#declare RPointer = RZero + Stretch;
#declare RBar = RPointer + DynRodLen;  // 28.0 without load (answer_key.tsv)
#declare BarR = 0.07;
#declare XDyn = 5.5;
#declare XRulerEdge = 8.05;
#declare RArm = 2.3;
#declare ArmR = 0.35;

LabCamera(PxPerCm, image_width, image_height, 0, 1.2)
LabLight(-22)
LabWall(6)

StandRod(-10.3, 0)
BossAndArm(-10.3, 0, RArm, ArmR, XDyn + 1.4)

Dynamometer(-XDyn, RArm, ArmR, RZero, RPointer, BarR)
Dynamometer(XDyn, RArm, ArmR, RZero, RPointer, BarR)

// the bar, and a pointer clipped on beyond the right hook, its tip at the ruler
union {
    cylinder { <-XDyn - 0.45, -RBar, 0>, <XDyn + 1.0, -RBar, 0>, BarR }
    sphere { <-XDyn - 0.45, -RBar, 0>, BarR }
    cylinder { <-XDyn - 0.45, -RBar, 0>, <-XDyn - 0.45, -RBar - 0.35, 0>, BarR }
    sphere { <XDyn + 1.0, -RBar, 0>, BarR }
    cylinder { <XDyn + 1.0, -RBar, 0>, <XDyn + 1.0, -RBar - 0.35, 0>, BarR }
    texture { SteelTex }
}
Pointer(XDyn + 0.75, RBar, XRulerEdge - 0.03)

#if (Load = 100)
    WeightChain(0, RBar - BarR - HookWr, array[1] { 100 })
#elseif (Load = 200)
    WeightChain(0, RBar - BarR - HookWr, array[3] { 100, 50, 50 })
#end

Ruler(XRulerEdge, 0, 1.2, 60, 3, 0.7, 39.5)
