// The terminal front-end: terminal modes and their restore, signals, waiting in poll(), painting.
//   Sections: signals and restore; start and restore; waiting for input; output.
#include "frontends/terminal/terminalHost.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {

// --- Signals and restore ---------------------------------------------------------------------
// The handlers may run at any moment: they only read this state and call write(), tcsetattr()
// and sigaction(), which are safe there.

constexpr char setupSequence[] = "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J";
constexpr char restoreSequence[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

constexpr std::array<int, 4> endingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array<int, 5> faultSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

struct SignalState {
    volatile sig_atomic_t active = 0;  // the terminal is in the program's modes
    volatile sig_atomic_t endingSignal = 0;
    int input = -1, output = -1;
    int wakeRead = -1, wakeWrite = -1;  // the handlers wake poll() through this pipe
    termios saved{};
};
SignalState signalState;

std::array<struct sigaction, endingSignals.size() + faultSignals.size() + 1> previousActions{};

void restoreFromAnywhere() {
    if (!signalState.active) return;
    signalState.active = 0;
    (void)!write(signalState.output, restoreSequence, sizeof restoreSequence - 1);
    tcsetattr(signalState.input, TCSANOW, &signalState.saved);
}

[[noreturn]] void dieBy(int number) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(number, &fallback, nullptr);
    raise(number);
    _exit(128 + number);  // reached only when the signal stays blocked
}

void wake(char reason) {
    int savedErrno = errno;
    (void)!write(signalState.wakeWrite, &reason, 1);
    errno = savedErrno;
}

// The first time the program ends at its next wait, through its exit procedure; asked again
// (it did not get to wait), the terminal is restored here and the signal does its default.
void onEndingSignal(int number) {
    if (signalState.endingSignal != 0) {
        restoreFromAnywhere();
        dieBy(number);
    }
    signalState.endingSignal = number;
    wake('E');
}

void onResize(int) {
    wake('W');
}

void onFault(int number) {
    restoreFromAnywhere();
    dieBy(number);
}

void installHandlers() {
    size_t slot = 0;
    auto install = [&](int number, void (*handler)(int)) {
        struct sigaction action {};
        action.sa_handler = handler;
        sigemptyset(&action.sa_mask);
        sigaction(number, &action, &previousActions[slot++]);
    };
    for (int number : endingSignals) install(number, onEndingSignal);
    for (int number : faultSignals) install(number, onFault);
    install(SIGWINCH, onResize);
}

void removeHandlers() {
    size_t slot = 0;
    for (int number : endingSignals) sigaction(number, &previousActions[slot++], nullptr);
    for (int number : faultSignals) sigaction(number, &previousActions[slot++], nullptr);
    sigaction(SIGWINCH, &previousActions[slot], nullptr);
}

}  // namespace

// --- Start and restore ---------------------------------------------------------------------------

TerminalHost::TerminalHost(int inputFd, int outputFd, ColourDepth depth, std::chrono::milliseconds pause)
    : input(inputFd), output(outputFd), escapePause(pause), painter(depth) {}

TerminalHost::~TerminalHost() {
    restore();
}

int TerminalHost::endingSignal() {
    return signalState.endingSignal;
}

bool TerminalHost::start(std::string& error) {
    termios saved{};
    if (!isatty(input) || !isatty(output) || tcgetattr(input, &saved) != 0) {
        error = "the terminal front-end needs standard input and output to be a terminal";
        return false;
    }
    std::array<int, 2> pipeEnds{};
    if (pipe2(pipeEnds.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    signalState.saved = saved;
    signalState.input = input;
    signalState.output = output;
    signalState.wakeRead = pipeEnds[0];
    signalState.wakeWrite = pipeEnds[1];
    signalState.endingSignal = 0;

    // Raw input, but Ctrl+C and Ctrl+\ still signal (and end the program in order); Ctrl+Z is
    // an ordinary key, since a stopped program would leave the terminal in its modes.
    termios raw = saved;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;

    installHandlers();
    signalState.active = 1;
    tcsetattr(input, TCSANOW, &raw);
    started = true;
    writeAll(setupSequence);
    checkSize();
    return true;
}

void TerminalHost::restore() {
    if (!started) return;
    started = false;
    restoreFromAnywhere();
    removeHandlers();
    close(signalState.wakeRead);
    close(signalState.wakeWrite);
    signalState.wakeRead = signalState.wakeWrite = -1;
}

void TerminalHost::programEnded(int) {
    restore();
}

// --- Waiting for input ---------------------------------------------------------------------------

void TerminalHost::readInput() {
    std::array<char, 512> bytes{};
    ssize_t count = read(input, bytes.data(), bytes.size());
    if (count == 0 || (count < 0 && errno != EINTR && errno != EAGAIN)) {
        ended = true;  // the terminal went away
        return;
    }
    if (count < 0) return;
    std::vector<platform::Keystroke> keys;
    decoder.feed(std::string_view(bytes.data(), static_cast<size_t>(count)), keys);
    queued.add(keys);
    if (decoder.pending()) escapeDeadline = Clock::now() + escapePause;
}

void TerminalHost::takeWakeUps() {
    std::array<char, 64> reasons{};
    ssize_t count;
    while ((count = read(signalState.wakeRead, reasons.data(), reasons.size())) > 0)
        for (ssize_t i = 0; i < count; ++i) {
            if (reasons[static_cast<size_t>(i)] == 'E') ended = true;
            if (reasons[static_cast<size_t>(i)] == 'W') checkSize();
        }
}

platform::Wake TerminalHost::waitForInput(bool acceptKeys) {
    auto tickAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(secondsToNextTick(secondsSinceMidnight())));
    for (;;) {
        if (acceptKeys) {
            if (ended) return platform::Wake::ended;
            if (queued.deliver()) return platform::Wake::input;
        }
        Clock::time_point now = Clock::now();
        if (decoder.pending() && now >= escapeDeadline) {
            std::vector<platform::Keystroke> keys;
            decoder.flush(keys);
            queued.add(keys);
            continue;
        }
        if (now >= tickAt) return platform::Wake::tick;
        Clock::time_point until = decoder.pending() ? std::min(tickAt, escapeDeadline) : tickAt;
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
        std::array<pollfd, 2> watched{{{signalState.wakeRead, POLLIN, 0}, {input, POLLIN, 0}}};
        nfds_t watching = ended ? 1 : 2;
        if (poll(watched.data(), watching, static_cast<int>(wait)) < 0) continue;
        if (watched[0].revents != 0) takeWakeUps();
        if (watching == 2 && watched[1].revents != 0) readInput();
    }
}

// --- Output ----------------------------------------------------------------------------------

void TerminalHost::writeAll(const std::string& bytes) {
    size_t done = 0;
    while (!outputBroken && done < bytes.size()) {
        ssize_t count = write(output, bytes.data() + done, bytes.size() - done);
        if (count > 0) {
            done += static_cast<size_t>(count);
        } else if (count < 0 && errno == EAGAIN) {
            pollfd writable{output, POLLOUT, 0};
            poll(&writable, 1, 100);
        } else if (count < 0 && errno != EINTR) {
            outputBroken = true;  // the terminal went away: nothing more is shown
            ended = true;
        }
    }
}

void TerminalHost::checkSize() {
    winsize size{};
    if (ioctl(output, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) return;
    bool small = size.ws_col < neededColumns || size.ws_row < neededRows;
    if (small) {
        std::string request = "Please enlarge the terminal to 80 x 30 (now " + std::to_string(size.ws_col) + " x " +
                              std::to_string(size.ws_row) + ")";
        request.resize(std::min<size_t>(request.size(), size.ws_col));
        writeAll("\x1b[0m\x1b[2J\x1b[1;1H" + request);
    } else {
        writeAll("\x1b[0m\x1b[2J");
    }
    tooSmall = small;
    painter.repaintAll();
    if (!tooSmall && lastVideo != nullptr) writeAll(painter.paint(*lastVideo));
}

void TerminalHost::present(const platform::Video& video) {
    lastVideo = &video;
    if (tooSmall) return;
    writeAll(painter.paint(video));
}

void TerminalHost::setTone(bool on, double) {
    if (on) writeAll("\a");
}
