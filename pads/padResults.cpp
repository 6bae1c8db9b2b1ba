// The display half of the pad recalculation: results panel, values beside the schematic and the
// values of the menu rows, all from the value texts the recalculation formatted.
#include "pads/padResults.h"

#include <array>
#include <cmath>
#include <string>

#include "entry/entryState.h"
#include "entry/formatValue.h"
#include "pads/padData.h"
#include "pads/padMath.h"
#include "platform/runtime.h"
#include "screen/cp437.h"
#include "screen/textScreen.h"
#include "shell/shellState.h"

namespace {

constexpr uint8_t ohmsColour = 13, powerColour = 12, textColour = 15;
constexpr double mismatchShownAbove = 0.015177;  // Rho of a 0.001 dB mismatch loss
constexpr double angleTolerance = 0.0001;

struct TextPlace {
    uint8_t column, row;
};
// Where each resistor's value (and its dissipation one row below) goes, by pad type: R1, R2, R3
// and, for the balanced pad, R4 (= R2) between the shunt arms.
constexpr std::array<std::array<TextPlace, 4>, 4> resistorTextPlace = {{
    {},
    {{{10, 17}, {20, 6}, {30, 17}, {0, 0}}},
    {{{12, 6}, {21, 17}, {29, 6}, {0, 0}}},
    {{{10, 17}, {20, 6}, {30, 17}, {20, 13}}},
}};

const std::string& text(int entry) { return padState.valueText[static_cast<size_t>(entry)]; }

// One end of the match table: Rho, VSWR, return loss, the reflection angle and the port name.
void drawMatchRow(uint8_t row, uint8_t slot, double padOhms, double endOhms, const char* port) {
    const auto& match = padState.matchText[slot];
    drawText(14, row, match[matchPart::rho]);
    drawText(20, row, match[matchPart::vswr]);
    drawText(31, row, match[matchPart::returnLoss]);
    drawText(43, row, cp437(padOhms + angleTolerance > endOhms ? "  0°" : "180°"));
    drawText(49, row, port);
}

void drawMatchTable() {
    const PadRecord& pad = currentRecord();
    drawText(15, 22, "Rho    VSWR    Return loss  Angle");
    drawText(2, 23, "At Input...");
    drawText(2, 24, "At Output..");
    drawMatchRow(23, matchSlot::input, padState.work.inputOhms, pad.sourceOhms, "S11");
    drawMatchRow(24, matchSlot::output, padState.work.outputOhms, pad.loadOhms, "S22");
    long double rho = padState.work.lastRho;
    if (rho > mismatchShownAbove) {
        double loss = static_cast<double>(-std::log(std::sqrt(1 - rho * rho)) * voltageDbPerNeper);
        platform::checkFloatingPoint();
        drawText(2, 26, "Mismatch loss =");
        drawText(17, 26, formatValue(loss, 'B'));
        drawText(27, 26, "at input end");
    } else {
        clearWindow(0, 0, 26, 55, 27);
    }
    drawText(14, 20, "Attenuation =");
    drawText(27, 20, text(fieldTextBase + 2));
}

}  // namespace

void drawPadResults() {
    if (padState.resistorsValid) drawMatchTable();
    const auto& places = resistorTextPlace[static_cast<size_t>(padState.currentPad)];
    int resistors = padState.currentPad == balancedPad ? 4 : 3;
    for (int k = 0; k < resistors; ++k) {
        int shown = k == 3 ? 1 : k;  // R4 shows the texts of R2
        writeColourText(places[k].column, places[k].row, ohmsColour,
                        text(fieldTextBase + 3 + shown));
        writeColourText(places[k].column, static_cast<uint8_t>(places[k].row + 1), powerColour,
                        text(fieldTextBase + 8 + shown));
    }
    writeColourText(1, 12, ohmsColour, text(fieldTextBase + 0));
    writeColourText(40, 12, ohmsColour, text(fieldTextBase + 1));
    drawText(40, 14, text(fieldTextBase + 14));
    writeColourText(40, 13, powerColour, text(fieldTextBase + 12));
    if (padState.initOtherPads) padState.sourceInVolts = padState.levelsInVolts;
    if (padState.sourceInVolts)
        writeColourText(1, 13, textColour, text(fieldTextBase + 13));
    else
        writeColourText(1, 13, powerColour, text(fieldTextBase + 11));
}

void drawMenuValues(int rowOffset) {
    PadRecord& pad = currentRecord();
    entry.keepUnsetUnit = 1;
    int lastRow = rowOffset == 0 ? 16 : 14;
    for (int n = 9; n <= lastRow; ++n) {
        if (!shell.outsidePadsMenu) entry.widthExtra = 1;
        auto column = static_cast<uint8_t>(67 - entry.widthExtra);
        std::string value =
            formatValue(pad.field(n - 9), padState.fieldUnit[static_cast<size_t>(n - 9)]);
        drawText(column, static_cast<uint8_t>(n + rowOffset), value);
    }
    entry.keepUnsetUnit = 0;
}
