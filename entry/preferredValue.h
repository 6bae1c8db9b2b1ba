// The preferred-value finder: the closest 1 % (E96) or 5 % (E24) resistor to the entered value.
#pragma once

void findPreferredValue();
