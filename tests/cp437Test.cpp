// UTF-8 to code page 437: the program's own texts and text from outside (scripts, typed keys).
#include <gtest/gtest.h>

#include "screen/cp437.h"

TEST(Cp437, TurnsUtf8IntoCodesAndRefusesWhatHasNone) {
    struct Case {
        const char* id;
        std::string utf8;
        bool accepted;
        std::string codes;  // what utf8ToCp437 gives when it accepts
        std::string shown;  // what cp437 gives
    };
    const Case cases[] = {
        {"ascii", "R1 = 50", true, "R1 = 50", "R1 = 50"},
        {"two-byte", "50 Ω µ", true, "50 \xEA \xE6", "50 \xEA \xE6"},
        {"three-byte", "╔♫", true, "\xC9\x0E", "\xC9\x0E"},
        {"no-break space", "\u00A0", true, "\xFF", "\xFF"},
        {"no code page 437 code", "a€z", false, "", "a?z"},
        {"lone continuation byte", "a\x80z", false, "", "a?z"},
        {"cut short", "a\xCE", false, "", "a?"},
        {"broken sequence", "\xE2\x95Z", false, "", "??Z"},
        {"four-byte character", "😀", false, "", "?"},
    };
    for (const Case& c : cases) {
        std::string codes = "left over";
        EXPECT_EQ(utf8ToCp437(c.utf8, codes), c.accepted) << c.id;
        if (c.accepted) {
            EXPECT_EQ(codes, c.codes) << c.id;
        }
        EXPECT_EQ(cp437(c.utf8), c.shown) << c.id;
    }
}
