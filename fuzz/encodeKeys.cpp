// Turns a readable key script (standard input) into the fuzzer's byte form (standard output).
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "tests/keyBytes.h"

int main() {
    std::string tokens((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    std::string error;
    auto bytes = encodeKeyTokens(tokens, error);
    if (!bytes) {
        std::fprintf(stderr, "mirdanox_encode_keys: %s\n", error.c_str());
        return 1;
    }
    std::fwrite(bytes->data(), 1, bytes->size(), stdout);
    return 0;
}
