// The byte form of key scripts that the whole-program fuzzer reads: every byte is one token of
// the key script language, chosen by a fixed table weighted towards the keys of real sessions.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontends/headless/headlessHost.h"

// The token that a byte stands for ("Enter", "7", "Alt+C", "hold:CapsLock", "wait:3", ...).
const std::string& keyByteToken(uint8_t byte);

// The script steps of at most `maxSteps` bytes.
std::vector<ScriptStep> decodeKeyBytes(const uint8_t* bytes, size_t size, size_t maxSteps);

// The readable tokens of the same bytes, separated by blanks.
std::string keyBytesAsTokens(const uint8_t* bytes, size_t size, size_t maxSteps);

// A readable key script file without its comment lines (those that begin with '#'; the key '#'
// itself may stand anywhere else).
std::string withoutComments(const std::string& script);

// A readable key script in the byte form: type:TEXT becomes one byte per character, wait:N is
// made of the waits of the table. Nothing and `error` set for a token that has no byte.
std::optional<std::string> encodeKeyTokens(const std::string& tokens, std::string& error);
