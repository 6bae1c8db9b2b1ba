// The real command on a pseudo-terminal under a stand-in shell with job control.
#include "tests/ptyProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "tests/childSetup.h"

namespace {

void report(int events, const std::string& line) {
    std::string text = line + "\n";
    (void)!write(events, text.data(), text.size());
}

[[noreturn]] void runProgramChild(const PtySettings& settings, int slave, int go) {
    setpgid(0, 0);
    char ready = 0;
    (void)!read(go, &ready, 1);  // the shell has given it the terminal
    close(go);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    if (slave > STDERR_FILENO) close(slave);
    setUpChild(settings.environment, settings.fileSizeLimit);
    std::signal(SIGTTOU, SIG_DFL);  // an ignored signal would stay ignored across exec
    std::vector<char*> argv{const_cast<char*>(MIRDANOX_BINARY)};
    for (const std::string& argument : settings.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(MIRDANOX_BINARY, argv.data());
    _exit(127);
}

// The stand-in shell: leader of the terminal's session, parent of the program.
[[noreturn]] void runShell(const PtySettings& settings, int slave, int commands, int events) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    std::signal(SIGTTOU, SIG_IGN);  // it hands the terminal to and fro while in the background
    int go[2];
    if (pipe(go) != 0) _exit(1);
    pid_t program = fork();
    if (program == 0) {
        close(go[1]);
        close(commands);
        close(events);
        runProgramChild(settings, slave, go[0]);
    }
    close(go[0]);
    setpgid(program, program);
    tcsetpgrp(slave, program);
    report(events, "pid " + std::to_string(program));
    close(go[1]);
    for (;;) {
        int status = 0;
        pid_t changed = waitpid(program, &status, WUNTRACED | WCONTINUED | WNOHANG);
        if (changed == program) {
            if (WIFSTOPPED(status)) {
                tcsetpgrp(slave, getpgrp());
                (void)!write(slave, PtyProgram::prompt, std::char_traits<char>::length(PtyProgram::prompt));
                report(events, "stopped " + std::to_string(WSTOPSIG(status)));
            } else if (WIFCONTINUED(status)) {
                report(events, "continued");
            } else {
                report(events, WIFEXITED(status) ? "exited " + std::to_string(WEXITSTATUS(status))
                                                 : "killed " + std::to_string(WTERMSIG(status)));
                _exit(0);
            }
        }
        pollfd command{commands, POLLIN, 0};
        if (poll(&command, 1, 10) <= 0) continue;
        char what = 0;
        if (read(commands, &what, 1) <= 0) {  // the test has gone
            kill(program, SIGKILL);
            _exit(0);
        }
        if (what == 'f') {
            tcsetpgrp(slave, program);
            kill(-program, SIGCONT);
        }
    }
}

}  // namespace

PtyProgram::PtyProgram(const PtySettings& settings) {
    winsize size{settings.rows, settings.columns, 0, 0};
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return;
    tcgetattr(slave, &before);
    int toShell[2], fromShell[2];
    if (pipe(toShell) != 0 || pipe(fromShell) != 0) return;
    shell = fork();
    if (shell == 0) {
        close(master);
        close(toShell[1]);
        close(fromShell[0]);
        runShell(settings, slave, toShell[0], fromShell[1]);
    }
    close(slave);
    close(toShell[0]);
    close(fromShell[1]);
    commands = toShell[1];
    events = fromShell[0];
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    std::string first = nextEvent();
    if (first.rfind("pid ", 0) == 0) pid = std::atoi(first.c_str() + 4);
}

PtyProgram::~PtyProgram() {
    if (commands >= 0) close(commands);  // the shell ends the program and itself
    if (shell > 0) waitpid(shell, nullptr, 0);
    if (events >= 0) close(events);
    if (master >= 0) close(master);
}

bool PtyProgram::readSome(int milliseconds) {
    pollfd readable{master, POLLIN, 0};
    if (poll(&readable, 1, milliseconds) <= 0) return false;
    char bytes[65536];
    ssize_t count = read(master, bytes, sizeof bytes);
    if (count <= 0) return false;
    output.append(bytes, static_cast<size_t>(count));
    return true;
}

bool PtyProgram::readUntil(const std::string& text, size_t from) {
    auto giveUp = std::chrono::steady_clock::now() + patience;
    while (output.find(text, std::min(from, output.size())) == std::string::npos) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        readSome(50);
    }
    return true;
}

void PtyProgram::readFor(std::chrono::milliseconds duration) {
    auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) readSome(20);
}

size_t PtyProgram::type(const std::string& bytes, std::chrono::milliseconds duration) {
    auto giveUp = std::chrono::steady_clock::now() + duration;
    size_t done = 0;
    while (done < bytes.size() && std::chrono::steady_clock::now() < giveUp) {
        ssize_t count = write(master, bytes.data() + done, bytes.size() - done);
        if (count > 0) {
            done += static_cast<size_t>(count);
            continue;
        }
        pollfd writable{master, POLLOUT, 0};
        poll(&writable, 1, 20);
    }
    return done;
}

void PtyProgram::signal(int number) const {
    if (pid > 0) kill(pid, number);
}

std::string PtyProgram::nextEvent(std::chrono::milliseconds wait, bool reading) {
    auto giveUp = std::chrono::steady_clock::now() + wait;
    for (;;) {
        size_t end = eventText.find('\n');
        if (end != std::string::npos) {
            std::string event = eventText.substr(0, end);
            eventText.erase(0, end + 1);
            return event;
        }
        if (std::chrono::steady_clock::now() > giveUp) return "none";
        if (reading) readSome(0);
        pollfd readable{events, POLLIN, 0};
        if (poll(&readable, 1, 10) <= 0) continue;
        char bytes[256];
        ssize_t count = read(events, bytes, sizeof bytes);
        if (count <= 0) return "none";
        eventText.append(bytes, static_cast<size_t>(count));
    }
}

void PtyProgram::foreground() const {
    (void)!write(commands, "f", 1);
}

termios PtyProgram::modes() const {
    termios now{};
    tcgetattr(master, &now);
    return now;
}

bool sameModes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag && a.c_cflag == b.c_cflag;
}
