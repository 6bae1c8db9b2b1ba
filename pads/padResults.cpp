// The display half of the pad recalculation: results panel, values beside the schematic and the
// values of the menu rows, all from the value texts the recalculation formatted.
#include "pads/padResults.h"

#include <array>
#include <string>

#include "engine/formatValue.h"
#include "engine/match.h"
#include "pads/padData.h"
#include "screen/cp437.h"
#include "screen/textScreen.h"

namespace {

constexpr uint8_t ohmsColour = 13, powerColour = 12, textColour = 15;

struct TextPlace {
    uint8_t column, row;
};
// Where each resistor's value (and its dissipation one row below) goes, by pad type: R1, R2, R3
// and, for the balanced pad, R4 (= R2) between the shunt arms.
constexpr std::array<std::array<TextPlace, 4>, 3> resistorTextPlace = {{
    {{{10, 17}, {20, 6}, {30, 17}, {0, 0}}},
    {{{12, 6}, {21, 17}, {29, 6}, {0, 0}}},
    {{{10, 17}, {20, 6}, {30, 17}, {20, 13}}},
}};
constexpr std::array<PadField, 3> resistorFields{PadField::r1, PadField::r2, PadField::r3};
constexpr std::array<PadField, 3> dissipationFields{PadField::r1Watts, PadField::r2Watts, PadField::r3Watts};

// One end of the match table: Rho, VSWR, return loss, the reflection angle and the port name.
void drawMatchRow(uint8_t row, MatchSlot slot, double portOhms, double facingOhms, const char* port) {
    const MatchTexts& match = matchTexts(slot);
    drawText(14, row, match.rho);
    drawText(20, row, match.vswr);
    drawText(31, row, match.returnLoss);
    drawText(43, row, cp437(engine::reflectionAngle(portOhms, facingOhms) == 0 ? "  0°" : "180°"));
    drawText(49, row, port);
}

void drawMatchTable() {
    const PadRecord& pad = currentRecord();
    drawText(15, 22, "Rho    VSWR    Return loss  Angle");
    drawText(2, 23, "At Input...");
    drawText(2, 24, "At Output..");
    drawMatchRow(23, MatchSlot::input, padState.inputOhms, pad.sourceOhms, "S11");
    drawMatchRow(24, MatchSlot::output, padState.outputOhms, pad.loadOhms, "S22");
    if (engine::mismatchLossShown(padState.lastRho)) {
        drawText(2, 26, "Mismatch loss =");
        drawText(17, 26, engine::formatValue(engine::mismatchLossDb(padState.lastRho), engine::unit::decibel));
        drawText(27, 26, "at input end");
    } else {
        clearWindow(0, {0, 26, 55, 27});
    }
    drawText(14, 20, "Attenuation =");
    drawText(27, 20, fieldText(PadField::attenuationDb));
}

}  // namespace

void drawPadResults() {
    if (padState.resistorsValid)
        drawMatchTable();
    else
        clearWindow(0, {0, 20, 51, 26});  // no figures of an earlier design stay beside this one
    const auto& places = resistorTextPlace[indexOf(padState.currentPad)];
    int resistors = padState.currentPad == PadType::balanced ? 4 : 3;
    for (int k = 0; k < resistors; ++k) {
        size_t shown = k == 3 ? 1 : static_cast<size_t>(k);  // R4 shows the texts of R2
        const TextPlace place = places[static_cast<size_t>(k)];
        writeColourText(place.column, place.row, ohmsColour, fieldText(resistorFields[shown]));
        writeColourText(place.column, static_cast<uint8_t>(place.row + 1), powerColour,
                        fieldText(dissipationFields[shown]));
    }
    writeColourText(1, 12, ohmsColour, fieldText(PadField::sourceOhms));
    writeColourText(40, 12, ohmsColour, fieldText(PadField::loadOhms));
    drawText(40, 14, fieldText(PadField::loadVolts));
    writeColourText(40, 13, powerColour, fieldText(PadField::loadWatts));
    if (padState.initOtherPads) padState.sourceInVolts = padState.levelsInVolts;
    if (padState.sourceInVolts)
        writeColourText(1, 13, textColour, fieldText(PadField::sourceVolts));
    else
        writeColourText(1, 13, powerColour, fieldText(PadField::sourceWatts));
}

void drawMenuValues(PadView view) {
    const PadRecord& pad = currentRecord();
    const bool padScreen = view == PadView::designScreen;
    engine::FormatOptions options;
    options.wider = padScreen;
    const int rows = padScreen ? padRowCount : 6;
    const uint8_t firstRow = padScreen ? firstPadMenuRow : 15;
    const uint8_t column = padScreen ? 66 : 67;
    for (int n = 0; n < rows; ++n) {
        auto field = static_cast<PadField>(n);
        drawText(column, static_cast<uint8_t>(firstRow + n),
                 engine::formatValue(pad.field(field), fieldUnit(field), options));
    }
}
