// The plot of a pad's response with strays: attenuation and return losses against frequency.
#pragma once
#include <vector>

#include "calc/svgDrawing.h"
#include "calc/sweep.h"

namespace calc {

// Above this a return loss (a perfect match gives the engine's floor of Rho, 360 dB) is drawn at
// the top of the plot, as the text shows it as ">200.0 dB".
constexpr double plottedDbCeiling = 200;

// The plot below `top`, `width` wide: a logarithmic frequency axis, a linear one in dB, one
// polyline per curve. The height it takes.
double drawSweepPlot(const std::vector<engine::NetworkResponse>& responses, const FrequencySweep& sweep, double top,
                     double width, SvgDrawing& drawing);

}  // namespace calc
