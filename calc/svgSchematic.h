// The schematic of a pad drawn from the network the engine analyses, for every pad type alike.
#pragma once
#include "calc/report.h"
#include "calc/svgDrawing.h"

namespace calc {

struct DrawnSize {
    double width = 0, height = 0;
};

// The pad's resistors with their names, values and parts, and its ports with their impedances,
// below `top`; the size it takes.
DrawnSize drawSchematic(const Report& report, double top, SvgDrawing& drawing);

}  // namespace calc
