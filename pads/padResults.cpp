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
void drawMatchRow(PadContext& ctx, uint8_t row, MatchSlot slot, double portOhms, double facingOhms, const char* port) {
    const MatchTexts& match = matchTexts(ctx.pads, slot);
    drawText(ctx, 14, row, match.rho);
    drawText(ctx, 20, row, match.vswr);
    drawText(ctx, 31, row, match.returnLoss);
    drawText(ctx, 43, row, cp437(engine::reflectionAngle(portOhms, facingOhms) == 0 ? "  0°" : "180°"));
    drawText(ctx, 49, row, port);
}

void drawMatchTable(PadContext& ctx) {
    PadState& pads = ctx.pads;
    const PadRecord& pad = currentRecord(pads);
    drawText(ctx, 15, 22, "Rho    VSWR    Return loss  Angle");
    drawText(ctx, 2, 23, "At Input...");
    drawText(ctx, 2, 24, "At Output..");
    drawMatchRow(ctx, 23, MatchSlot::input, pads.inputOhms, pad.sourceOhms, "S11");
    drawMatchRow(ctx, 24, MatchSlot::output, pads.outputOhms, pad.loadOhms, "S22");
    if (engine::mismatchLossShown(pads.lastRho)) {
        drawText(ctx, 2, 26, "Mismatch loss =");
        drawText(ctx, 17, 26, engine::formatValue(engine::mismatchLossDb(pads.lastRho), engine::unit::decibel));
        drawText(ctx, 27, 26, "at input end");
    } else {
        clearWindow(ctx, 0, {0, 26, 55, 27});
    }
    drawText(ctx, 14, 20, "Attenuation =");
    drawText(ctx, 27, 20, fieldText(pads, PadField::attenuationDb));
}

}  // namespace

void drawPadResults(PadContext& ctx) {
    PadState& pads = ctx.pads;
    if (pads.resistorsValid)
        drawMatchTable(ctx);
    else
        clearWindow(ctx, 0, {0, 20, 51, 26});  // no figures of an earlier design stay beside this one
    const auto& places = resistorTextPlace[indexOf(pads.currentPad)];
    int resistors = pads.currentPad == PadType::balanced ? 4 : 3;
    for (int k = 0; k < resistors; ++k) {
        size_t shown = k == 3 ? 1 : static_cast<size_t>(k);  // R4 shows the texts of R2
        const TextPlace place = places[static_cast<size_t>(k)];
        writeColourText(ctx, place.column, place.row, ohmsColour, fieldText(pads, resistorFields[shown]));
        writeColourText(ctx, place.column, static_cast<uint8_t>(place.row + 1), powerColour,
                        fieldText(pads, dissipationFields[shown]));
    }
    writeColourText(ctx, 1, 12, ohmsColour, fieldText(pads, PadField::sourceOhms));
    writeColourText(ctx, 40, 12, ohmsColour, fieldText(pads, PadField::loadOhms));
    drawText(ctx, 40, 14, fieldText(pads, PadField::loadVolts));
    writeColourText(ctx, 40, 13, powerColour, fieldText(pads, PadField::loadWatts));
    if (pads.initOtherPads) pads.sourceInVolts = pads.levelsInVolts;
    if (pads.sourceInVolts)
        writeColourText(ctx, 1, 13, textColour, fieldText(pads, PadField::sourceVolts));
    else
        writeColourText(ctx, 1, 13, powerColour, fieldText(pads, PadField::sourceWatts));
}

void drawMenuValues(PadContext& ctx, PadView view) {
    const PadRecord& pad = currentRecord(ctx.pads);
    const bool padScreen = view == PadView::designScreen;
    engine::FormatOptions options;
    options.wider = padScreen;
    const int rows = padScreen ? padRowCount : 6;
    const uint8_t firstRow = padScreen ? firstPadMenuRow : 15;
    const uint8_t column = padScreen ? 66 : 67;
    for (int n = 0; n < rows; ++n) {
        auto field = static_cast<PadField>(n);
        drawText(ctx, column, static_cast<uint8_t>(firstRow + n),
                 engine::formatValue(pad.field(field), fieldUnit(ctx.pads, field), options));
    }
}
