// Running the whole program in the terminal it was started from.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include "frontends/common/frontends.h"
#include "frontends/terminal/colourDepth.h"
#include "frontends/terminal/terminalHost.h"
#include "shell/program.h"

int runTerminal(const Options& options, const platform::Simulation& simulation, platform::FileFolder files) {
    // Such a terminal shows escape sequences as text: the screen would be garbage.
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == 0 || std::strcmp(term, "dumb") == 0) {
        std::fprintf(stderr,
                     "mirdanox: Programme can't run: the terminal front-end needs a terminal that can "
                     "place the cursor and show colours, and TERM is %s\n",
                     term == nullptr || *term == 0 ? "not set" : "\"dumb\"");
        return 3;
    }
    std::optional<ColourDepth> depth = colourDepthOf(describeTerminal(STDOUT_FILENO), term, std::getenv("COLORTERM"));
    TerminalHost host(STDIN_FILENO, STDOUT_FILENO, depth, TerminalHost::defaultEscapePause,
                      characterSetFor(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")));
    std::string error;
    if (!host.start(error)) {
        std::fprintf(stderr, "mirdanox: Programme can't run: %s\n", error.c_str());
        return 3;
    }
    int status = runProgram(host, options.parameters, simulation, std::move(files));
    host.restore();
    // The refusal screen named the monitor; the shell is told what to change.
    if (!depth && status == 3)
        std::fprintf(stderr, "mirdanox: TERM=%s describes a terminal without colours; set TERM to one with colours\n",
                     term);
    // A signal ended the run: now that all is restored, it ends the process as it would have.
    if (int number = TerminalHost::endingSignal()) {
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
    return status;
}
