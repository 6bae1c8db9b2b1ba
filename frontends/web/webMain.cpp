// The browser front-end's entry: the program run after run on one page, with the page's options,
// and the calls by which the page hands it keys.
#include <emscripten.h>

#include <memory>
#include <string>

#include "frontends/common/keyNames.h"
#include "frontends/common/options.h"
#include "frontends/web/webHost.h"
#include "platform/machine.h"
#include "shell/program.h"

namespace {

std::unique_ptr<WebHost> host;

// The program has ended with `status`: the page shows so, and the promise resolves when the
// person asks for a new start.
EM_ASYNC_JS(void, pageProgramEnded, (int status), { await Module.page.programEnded(status); });
// The page's options: "" when not given.
EM_JS(char*, pageOption, (const char* name), {
    const value = Module.page.option(UTF8ToString(name));
    const bytes = lengthBytesUTF8(value) + 1;
    const text = _malloc(bytes);
    stringToUTF8(value, text, bytes);
    return text;
});

std::string option(const char* name) {
    char* text = pageOption(name);
    std::string value(text);
    free(text);
    return value;
}

}  // namespace

extern "C" {

// A key by its name in the key table; 0 when the name is none.
EMSCRIPTEN_KEEPALIVE int webTypeKey(const char* name) {
    return host && host->typeKey(name) ? 1 : 0;
}

// The keypad's cursor keys with Num Lock off: character 0 and the key's own scan code.
EMSCRIPTEN_KEEPALIVE void webTypeKeystroke(int character, int scan) {
    if (host) host->typeKeystroke({static_cast<uint8_t>(character), static_cast<uint8_t>(scan)});
}

// Ctrl with the letter 'a'..'z': the control character on the letter's key.
EMSCRIPTEN_KEEPALIVE void webTypeCtrlLetter(int letter) {
    if (!host || letter < 'a' || letter > 'z') return;
    host->typeKeystroke({static_cast<uint8_t>(letter - 'a' + 1), keyForCharacter(static_cast<uint8_t>(letter)).scan});
}

EMSCRIPTEN_KEEPALIVE void webHoldModifiers(int bits) {
    if (host) host->holdModifiers(static_cast<uint16_t>(bits));
}
}

int main() {
    std::optional<double> clock;
    if (std::string text = option("clock"); !text.empty()) clock = parseClock(text);
    std::optional<Simulated> simulated = simulationByName(option("simulate"));
    std::vector<std::string> parameters;
    for (std::string colours = option("colours"); !colours.empty();) {
        size_t space = colours.find(' ');
        parameters.push_back(colours.substr(0, space));
        colours = space == std::string::npos ? "" : colours.substr(space + 1);
    }
    for (bool first = true;; first = false) {
        host = std::make_unique<WebHost>(clock);
        if (first && simulated) host->simulate(*simulated);
        int status = platform::runMachine(*host, parameters, programMain);
        pageProgramEnded(status);
    }
}
