// Converts between readable key scripts and the fuzzer's byte form, standard input to standard
// output: --encode (tokens to bytes, for the seed corpus) or --decode (bytes to tokens, for a
// crashing input).
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "tests/keyBytes.h"

int main(int argc, char** argv) {
    std::string mode = argc == 2 ? argv[1] : "";
    if (mode != "--encode" && mode != "--decode") {
        std::fputs("usage: mirdanox_key_bytes --encode|--decode <input >output\n", stderr);
        return 64;
    }
    std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (mode == "--decode") {
        std::string tokens =
            keyBytesAsTokens(reinterpret_cast<const uint8_t*>(input.data()), input.size(), input.size());
        std::printf("%s\n", tokens.c_str());
        return 0;
    }
    std::string error;
    auto bytes = encodeKeyTokens(input, error);
    if (!bytes) {
        std::fprintf(stderr, "mirdanox_key_bytes: %s\n", error.c_str());
        return 1;
    }
    std::fwrite(bytes->data(), 1, bytes->size(), stdout);
    return 0;
}
