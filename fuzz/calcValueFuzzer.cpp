// Fuzz target of calc's value reader: any bytes, read as every quantity with and without levels,
// give no crash or sanitizer report, and a value that is read is a finite number.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calc/calcValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto quantity :
         {calc::Quantity::resistance, calc::Quantity::attenuation, calc::Quantity::power, calc::Quantity::voltage,
          calc::Quantity::frequency, calc::Quantity::inductance, calc::Quantity::capacitance, calc::Quantity::percent})
        for (bool levels : {false, true}) {
            const std::optional<calc::ReadValue> read = calc::readCalcValue(text, quantity, levels);
            if (read && !std::isfinite(read->value)) std::abort();
            if (read && read->watts && (!levels || !(read->value > 0))) std::abort();
        }
    return 0;
}
