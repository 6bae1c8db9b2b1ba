// The preferred-value finder: the closest 1 % (E96) or 5 % (E24) resistor to the entered value.
#pragma once

struct PreferredChoice {
    bool found = false;        // false for a value that is not above zero
    long double decade = 1;    // the power of ten of the value's decade
    long double mantissa = 1;  // the chosen series value, 1.0 to 10.0
    bool fivePercent = false;  // chosen from the 5 % series
};

// The series neighbours of `value` and the closest of them; the 5 % series wins ties.
PreferredChoice choosePreferredValue(long double value);

// N of entry i (0..96) of the 1 % series: the integer nearest to 100 x 10^(i/96).
int onePercentStep(int index);

// Shows the closest preferred value to entry.enteredValue with its label.
void findPreferredValue();
