// The pad designer's data: one design per pad type, the work record, the flags, the entry limits
// and the texts the screens show.
#pragma once
#include <array>
#include <cstdint>
#include <string>

enum PadType : uint8_t { piPad = 1, teePad = 2, balancedPad = 3 };

constexpr double unsetValue = 1e18;
constexpr double enteredImpedanceBound = 100000.0;
constexpr double enteredResistorBound = 10000000010.0;

struct PadRecord {
    double sourceOhms = unsetValue;     // 0, row 9
    double loadOhms = unsetValue;       // 1, row 10
    double attenuationDb = unsetValue;  // 2, row 11
    double r1 = unsetValue;             // 3, row 12
    double r2 = unsetValue;             // 4, row 13 (balanced: each half of the series arm)
    double r3 = unsetValue;             // 5, row 14
    double sourceLevel = unsetValue;    // 6, row 15, in the unit the menu shows
    double loadLevel = unsetValue;      // 7, row 16
    double r1Watts = unsetValue;        // 8
    double r2Watts = unsetValue;        // 9
    double r3Watts = unsetValue;        // 10
    double sourceWatts = unsetValue;    // 11, available power of the source
    double loadWatts = unsetValue;      // 12
    double sourceVolts = unsetValue;    // 13
    double loadVolts = unsetValue;      // 14

    double& field(int index);  // fields 0..14 in the order above
};
constexpr int padFieldCount = 15;

// The work record: entry 0 of the pad array, used slot by slot by the screens.
struct WorkRecord {
    double lastRho = 0;                  // reflection coefficient of the last computeMatch
    double fieldMin = 0;                 // lower limit that acceptField applies
    double fieldMax = 0;                 // upper limit that acceptField applies
    double balancedSeriesOhms = 0;       // total series resistance of the balanced pad
    double inputOhms = 0;                // input impedance of the current pad with its load
    double outputOhms = 0;               // output impedance of the current pad with its source
    std::array<double, 9> calcValues{};  // R1..R8 and RX of the parallel calculator
};

// The three texts of a match slot (matchText[22..24]).
namespace matchPart {
constexpr int rho = 0, vswr = 1, returnLoss = 2;
}
// Match slots: the source against the load, the input end, the output end.
namespace matchSlot {
constexpr uint8_t sourceToLoad = 22, input = 23, output = 24;
}

struct PadState {
    std::array<PadRecord, 4> pads{};  // 1..3 the designs; 0 unused (the work record is `work`)
    WorkRecord work;
    int16_t currentPad = 1;
    int16_t currentRow = 9;     // selected row of the pads menu, 9..16
    int16_t padsShownRow = 10;  // row last drawn highlighted
    int16_t padSlotBase = 0;    // 3 x (currentPad - 1)
    double sharedSourceWatts = 1.0;
    double minLossRatio = 1.0;
    uint8_t zoLinked = 0, levelsInVolts = 0, initOtherPads = 0, resistorsValid = 0,
            impedancesValid = 0, clearPadParallels = 0, matchingPad = 0, sourceInVolts = 0;
    std::array<double, 17> rowMin{};  // rows 9..16 used
    std::array<double, 17> rowMax{};
    std::array<std::string, 34> valueText{};                 // 1..33 used
    std::array<std::array<std::string, 3>, 25> matchText{};  // slots 22..24: Rho, VSWR, return loss
    std::array<uint8_t, 15> fieldUnit{};

    PadState();
};

extern PadState padState;

inline PadRecord& currentRecord() {
    return padState.pads[static_cast<size_t>(padState.currentPad)];
}

extern const char* const padTypeNames[4];  // 1..3
extern const char* const padTypeCodes[4];  // 1..3
extern const char* const padKindNames[2];  // by matchingPad
extern const int16_t zoPresets[3];

// The value texts of a pad: entry 19 + f holds the formatted field f of the current pad.
constexpr int fieldTextBase = 19;
// A cleared saved parallel-resistor text.
inline const std::string blankValueText(9, ' ');

// Whether the values were entered (an unset value lies far above these bounds).
bool impedancesEntered(const PadRecord& pad);
bool resistorsEntered(const PadRecord& pad);

void resetAllPads();
void clearParallelValues(uint8_t first, uint8_t last);
