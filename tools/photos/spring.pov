// Experiment I: one long close-wound spring under the stand's clamp. Load (g) = clock: 0,
// 100 or 200. The pointer readings come from the answer key (answer_key.inc, written by
// render.sh from answer_key.tsv). The spring has an initial tension: its coils touch
// without load and open once the load exceeds it, lengthening in proportion beyond it.
#version 3.7;
#include "lab.inc"
#include "answer_key.inc"

#declare Load = clock;
#declare Reading = KeyReading[1][Load / 100];
#declare RClosed = KeyReading[1][0];

// The camera and the ruler, read also by the test of the photos' readings.
#declare PxPerCm = 28;
#declare CameraX = -1.6;
#declare CameraTop = -0.25;
#declare RulerEdge = 1.65;
#declare CameraEye = 2;
// the camera's turn towards the set-up, degrees (0: its image plane parallel to the ruler)
#declare CameraPitch = 4;
#declare CameraYaw = 5;

#declare RBench = 26.7;
#declare ZWall = 30;
LabCamera(PxPerCm, CameraX, CameraTop, CameraEye)
LabLight(-14)
LabWall(ZWall)
LabBench(RBench, ZWall)

#declare ZRod = 3.2;
#declare RPin = 4.2;
StandRod(-6, ZRod, RBench, -17, -2.6, -3)
#declare Holder = union { Stand(-6, ZRod, RPin - 0.9, 0, RPin) }
// The ruler's clamp holds its top, above the picture and clear of the load hanging below.
#declare RulerHolder = union { RulerClamp(-6, ZRod, -2.6, RulerEdge, 3, 0.5, 0) }
object { Holder }
object { RulerHolder }

CloseWoundSpring(0, RPin, 0.15, RClosed, Reading, 0.62, 0.06, 0.3, 2.6, RulerEdge - 0.03)
#declare TheRuler = union { Ruler(RulerEdge, 0, -3.6, RBench - 0.6, 3, 0.65, 0.35) }
object { TheRuler }
Apart(union { Pointer(0, SpringPointer, RulerEdge - 0.03) }, TheRuler, "the pointer and the ruler")
Apart(RulerHolder, Holder, "the ruler's clamp and the spring's")
#if (Load > 0)
    #declare Hung = union {
        #if (Load = 100)
            WeightChain(0, SpringHang - 0.06 - HookWr, array[1] { 100 })
        #else
            WeightChain(0, SpringHang - 0.06 - HookWr, array[2] { 100, 100 })
        #end
    }
    object { Hung }
    Apart(Hung, RulerHolder, "the weights and the ruler's clamp")
    Apart(Hung, TheRuler, "the weights and the ruler")
    Apart(Hung, Holder, "the weights and the stand's arm")
    Apart(Hung, box { <-300, -RBench - 4, -120>, <300, -RBench, ZWall> }, "the weights and the bench")
#end
