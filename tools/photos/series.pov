// Experiment II: two short springs hooked one below the other under the stand's clamp.
// Load (g) = clock: 0, 100 or 200. Each spring takes half of the stretch; neither has an
// initial tension, so both lengthen in proportion to the load from the start. The pointer
// readings come from the answer key (answer_key.inc, written by render.sh).
#version 3.7;
#include "lab.inc"
#include "answer_key.inc"

#declare Load = clock;
#declare Reading = KeyReading[2][Load / 100];
#declare RUnloaded = KeyReading[2][0];
#declare Stretch = Reading - RUnloaded;
#declare CoilLen = (RUnloaded - 5.22) / 2 + Stretch / 2;

// The camera and the ruler, read also by the test of the photos' readings. The narrower
// "Рис5" photo is centred a little further left.
#declare PxPerCm = 28;
#declare CameraX = -1.6;
#declare CameraXNarrow = -2.0;
#declare CameraTop = -0.25;
#declare RulerEdge = 1.65;

#declare RBench = 26.7;
#declare ZWall = 30;
LabCamera(PxPerCm, (LabWidth < 482 ? CameraXNarrow : CameraX), CameraTop, -9)
LabLight(-14)
LabWall(ZWall)
LabBench(RBench, ZWall)

#declare ZRod = 3.2;
#declare RPin = 2.3;
StandRod(-6, ZRod, RBench, -17, -2.6, -3)
Stand(-6, ZRod, 1.4, 0, RPin)
RulerClamp(-6, ZRod, 21.8, RulerEdge, 3, 0.5, 0)

HangingSpring(0, RPin, 0.15, CoilLen, 14, 0.6, 0.06, 0.3, 1, 0)
HangingSpring(0, SpringHang, 0.06, CoilLen, 14, 0.6, 0.06, 0.3, 1, RulerEdge - 0.03)
#if (Load = 100)
    WeightChain(0, SpringHang - 0.06 - HookWr, array[1] { 100 })
#elseif (Load = 200)
    WeightChain(0, SpringHang - 0.06 - HookWr, array[2] { 100, 100 })
#end

Ruler(RulerEdge, 0, -1.0, RBench - 0.6, 3, 0.65, 0.35)
