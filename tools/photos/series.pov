// Experiment II: two short springs hooked one below the other under the stand's clamp.
// Load (g) = clock: 0, 100 or 200. Each spring takes half of the stretch.
#version 3.7;
#include "lab.inc"

#declare Load = clock;

#declare PxPerCm = 28;
#declare RUnloaded = 12.0;             // pointer reading without load (answer_key.tsv)
#declare Stretch = Load / 100 * 2.5;   // 40 N/m for the pair, 80 N/m for each spring
#declare CoilLen = (RUnloaded - 5.22) / 2 + Stretch / 2;

LabCamera(PxPerCm, image_width, image_height, (image_width < 482 ? -2.0 : -1.6), -0.25)
LabLight(-14)
LabWall(8)

#declare RPin = 2.3;
Stand(-6, 1.4, 0, RPin)

HangingSpring(0, RPin, 0.15, CoilLen, 14, 0.6, 0.06, 0.3, 1, 0)
HangingSpring(0, SpringHang, 0.06, CoilLen, 14, 0.6, 0.06, 0.3, 1, 1.62)
#if (Load = 100)
    WeightChain(0, SpringHang - 0.06 - HookWr, array[1] { 100 })
#elseif (Load = 200)
    WeightChain(0, SpringHang - 0.06 - HookWr, array[2] { 100, 100 })
#end

Ruler(1.65, 0, -0.25, 45, 3, 0.65, 24.5)
