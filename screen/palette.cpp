// The eight colour slots and how they become VGA palette values.
#include "screen/palette.h"

#include <algorithm>
#include <string>

#include "platform/machine.h"
#include "platform/video.h"

// Entry k belongs to slot k + 10. ScreenState::colourSlots starts with the same values, so change
// both together.
const std::array<uint8_t, 8> defaultColourSlots{3, 8, 11, 15, 8, 2, 14, 2};
const std::array<uint8_t, 8> slotRegister{14, 3, 0, 15, 13, 12, 11, 2};
const std::array<uint8_t, 16> backgroundPaletteValues{0x00, 0x01, 0x0A, 0x18, 0x15, 0x05, 0x38, 0x30,
                                                      0x08, 0x28, 0x31, 0x11, 0x21, 0x29, 0x39, 0x09};
const std::array<uint8_t, 16> foregroundPaletteValues{0x07, 0x0F, 0x3A, 0x17, 0x13, 0x1E, 0x1B, 0x24,
                                                      0x26, 0x2D, 0x2F, 0x13, 0x3B, 0x1F, 0x36, 0x3F};

void setPaletteRegister(ScreenContext& ctx, uint8_t paletteRegister, uint8_t value) {
    platform::setPaletteRegister(ctx.machine.video, paletteRegister, value);
    // The border is set again with every register, from the number last applied and not from slot
    // 12 itself.
    platform::setBorderColour(ctx.machine.video,
                              backgroundPaletteValues[static_cast<size_t>(ctx.screen.borderColourNumber & 15)]);
}

void applyPalette(ScreenContext& ctx) {
    ScreenState& screen = ctx.screen;
    for (int slot = 10; slot <= 17; ++slot) {
        // Must come before the call below, so that slot 12's own register write already sets the
        // new border.
        if (slot == 12) screen.borderColourNumber = colourSlot(screen, 12);
        const auto& values = (slot == 12 || slot == 17) ? backgroundPaletteValues : foregroundPaletteValues;
        // With the defaults slot 12 holds 11, so register 0 gets backgroundPaletteValues[11],
        // 0x11.
        setPaletteRegister(ctx, slotRegister[static_cast<size_t>(slot - 10)], values[colourSlot(screen, slot) & 15]);
    }
}

void restoreDefaultColours(ScreenContext& ctx) {
    ctx.screen.colourSlots = defaultColourSlots;
    applyPalette(ctx);
}

// Up to six numbers from the first six parameters, separated by anything that is not a digit.
// A run of more than nine digits does not convert and leaves its slot as it is.
void commandLineColours(ScreenContext& ctx) {
    const auto& parameters = ctx.machine.parameters;
    std::string line;
    // The blank in front keeps digits of neighbouring parameters from running together; a missing
    // parameter adds just that blank.
    for (size_t k = 0; k < 6; ++k) line += " " + (k < parameters.size() ? parameters[k] : std::string());
    if (line.size() > 80) line.resize(80);
    size_t position = 0;
    for (int slot = 12; slot <= 17; ++slot) {
        std::string number;
        // The position carries on from slot to slot, and the character that ends a number is
        // consumed. "7,20" puts 7 in slot 12 and 20 & 15 = 4 in slot 13.
        while (position < line.size()) {
            char c = line[position++];
            if (c >= '0' && c <= '9') {
                number += c;
            } else if (!number.empty()) {
                break;
            }
        }
        // Nine digits fit even a 32-bit long, so stol cannot throw. A skipped number still uses up
        // its slot.
        if (number.empty() || number.size() > 9) continue;
        // Only stores the number; the screen changes with the next applyPalette.
        colourSlot(ctx.screen, slot) = static_cast<uint8_t>(std::stol(number) & 15);
    }
}
