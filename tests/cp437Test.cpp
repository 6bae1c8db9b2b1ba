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
        {"two-byte", "50 \xCE\xA9 \xC2\xB5", true, "50 \xEA \xE6", "50 \xEA \xE6"},
        {"three-byte", "\xE2\x95\x94\xE2\x99\xAB", true, "\xC9\x0E", "\xC9\x0E"},
        {"no-break space", "\xC2\xA0", true, "\xFF", "\xFF"},
        {"no code page 437 code",
         "a\xE2\x82\xAC"
         "b",
         false, "", "a?b"},
        {"lone continuation byte",
         "a\x80"
         "b",
         false, "", "a?b"},
        {"cut short", "a\xCE", false, "", "a?"},
        {"broken sequence",
         "\xE2\x95"
         "A",
         false, "", "??A"},
        {"four-byte character", "\xF0\x9F\x98\x80", false, "", "?"},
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
