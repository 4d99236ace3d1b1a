// Experiment I: one long coil spring under the stand's clamp. Load (g) = 0, 100 or 200.
#version 3.7;
#include "lab.inc"

#declare Load = clock;

#declare PxPerCm = 28;
#declare RUnloaded = 13.0; // pointer reading without load (readings: answer_key.tsv)
#declare Stretch = select(Load - 150, (Load > 50 ? 2.5 : 0), 5.4); // the spring softens a little

LabCamera(PxPerCm, image_width, image_height, -1.6, -0.25)
LabLight(-14)
LabWall(8)

#declare RPin = 2.3;
Stand(-6, 1.4, 0, RPin)

HangingSpring(0, RPin, 0.15, RUnloaded - 3.3 + Stretch, 30, 0.7, 0.05, 0.3, 1, 1.62)
#if (Load = 100)
    WeightChain(0, SpringHang - 0.05 - HookWr, array[1] { 100 })
#elseif (Load = 200)
    WeightChain(0, SpringHang - 0.05 - HookWr, array[2] { 100, 100 })
#end

Ruler(1.65, 0, -0.25, 45, 3, 0.65, 24.5)
