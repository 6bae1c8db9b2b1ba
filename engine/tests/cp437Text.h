// Expected texts of the engine tests are written in UTF-8; the engine works in code page 437.
#pragma once
#include <string>

inline std::string cp437Text(std::string text) {
    const struct {
        const char* utf8;
        char code;
    } symbols[] = {{"Ω", '\xEA'}, {"µ", '\xE6'}};
    for (const auto& symbol : symbols)
        for (size_t at; (at = text.find(symbol.utf8)) != std::string::npos;)
            text.replace(at, std::string(symbol.utf8).size(), 1, symbol.code);
    return text;
}
