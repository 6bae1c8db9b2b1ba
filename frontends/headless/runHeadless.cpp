// Running the whole program on the headless front-end from the command line.
#include <cstdio>
#include <ctime>
#include <utility>

#include "frontends/common/frontends.h"
#include "frontends/headless/headlessHost.h"
#include "shell/program.h"

namespace {

double localSecondsSinceMidnight() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
}

}  // namespace

int runHeadless(const Options& options, platform::FileFolder files) {
    std::string error;
    auto script = parseKeyScript(options.keys.value_or(""), error);
    if (!script) {
        std::fputs(usageErrorLine(error).c_str(), stderr);
        return 64;
    }
    HeadlessHost host(std::move(*script),
                      {options.screenFile, options.screenColoursFile, options.screenshotFile, options.describeFile},
                      options.clockSeconds.value_or(localSecondsSinceMidnight()));
    host.simulate(options.simulate);
    int status = runProgram(host, options.parameters, host.faults, std::move(files));
    // A script that asked for screen files must not pass for a success when they are missing.
    if (host.outputsFailed) {
        std::fprintf(stderr, "mirdanox: could not write every screen file\n");
        if (status == 0) return 74;
    }
    return status;
}
