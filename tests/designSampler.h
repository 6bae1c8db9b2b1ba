// Random figures for the tests that try many designs, from a fixed seed so that a failure comes
// again the same way.
#pragma once
#include <cmath>
#include <cstdint>
#include <random>

struct DesignSampler {
    explicit DesignSampler(uint64_t seed) : random(seed) {}

    std::mt19937_64 random;

    double between(double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); }
    // Spread evenly over the decades from `low` to `high`.
    double decades(double low, double high) { return std::exp(between(std::log(low), std::log(high))); }
    int upTo(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
};
