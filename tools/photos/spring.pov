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

#declare RBench = 26.7;
#declare ZWall = 30;
LabCamera(PxPerCm, CameraX, CameraTop, -9)
LabLight(-14)
LabWall(ZWall)
LabBench(RBench, ZWall)

#declare ZRod = 3.2;
#declare RPin = 4.2;
StandRod(-6, ZRod, RBench, -17, -2.6, -3)
Stand(-6, ZRod, RPin - 0.9, 0, RPin)
RulerClamp(-6, ZRod, 21.8, RulerEdge, 3, 0.5, 0)

CloseWoundSpring(0, RPin, 0.15, RClosed, Reading, 0.62, 0.06, 0.3, 2.6, RulerEdge - 0.03)
#if (Load = 100)
    WeightChain(0, SpringHang - 0.06 - HookWr, array[1] { 100 })
#elseif (Load = 200)
    WeightChain(0, SpringHang - 0.06 - HookWr, array[2] { 100, 100 })
#end

Ruler(RulerEdge, 0, -1.0, RBench - 0.6, 3, 0.65, 0.35)
