// Pad synthesis: the resistors of a matched pad from its impedances and attenuation.
#pragma once
#include "engine/fault.h"
#include "engine/padTypes.h"

namespace engine {

struct PadDesign {
    PadResistors resistors;
    double attenuationDb = 0;  // the attenuation designed for, at most 126.05 dB
    Fault fault = Fault::none;
    // Every resistor finite and above zero: below its minimum loss a matching pad would need a
    // negative resistor.
    bool realisable = false;
};

// The exactly matched pad between `sourceOhms` and `loadOhms` at the attenuation asked for
// (lowered to 126.05 dB when above).
PadDesign synthesizePad(PadType type, double sourceOhms, double loadOhms, double attenuationDb);

// The same with the attenuation first raised to the minimum loss of the two impedances, so that
// every resistor comes out positive.
PadDesign designPad(PadType type, double sourceOhms, double loadOhms, double attenuationDb);

// The pad for exactly the attenuation of a level design, when a pad with positive resistors has
// it; otherwise designPad.
PadDesign designPadForLevels(PadType type, double sourceOhms, double loadOhms, double attenuationDb);

}  // namespace engine
