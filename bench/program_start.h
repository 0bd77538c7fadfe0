#pragma once

// A whole-process start of a program that prints the first-frame line
// (`first frame: ok=1 rss_kib=N cpu_ms=X`, utils/first_frame_line.h) and quits: the
// application run with ZQV_QUIT_AT_FIRST_FRAME set, or a bare window program. The time counts
// from just before the fork to the moment the line is read, so loading the libraries is in it.

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace zqv::bench {

/// What one start gave.
struct ProgramStart {
    bool ok = false;
    double milliseconds = 0;
    double cpuMilliseconds = 0; ///< of all the program's threads, from its start to the line
    double residentMebibytes = 0; ///< at the frame of the line
    std::string error;
};

/// A start that prints no line by then is broken.
constexpr int programPatienceMs = 60000;

namespace detail {

using Clock = std::chrono::steady_clock;

/// Reads the first-frame line from `fd`, until the line, the end of the output or the
/// patience is over.
inline ProgramStart readFirstFrameLine(int fd, Clock::time_point begin)
{
    ProgramStart start;
    std::string output;
    const Clock::time_point giveUp = begin + std::chrono::milliseconds(programPatienceMs);
    for (;;) {
        const std::size_t line = output.find("first frame:");
        if (line != std::string::npos && output.find('\n', line) != std::string::npos) {
            const Clock::time_point framed = Clock::now();
            int ok = 0;
            long rss = 0;
            double cpu = 0;
            if (std::sscanf(output.c_str() + line, "first frame: ok=%d rss_kib=%ld cpu_ms=%lf", &ok,
                    &rss, &cpu)
                    != 3
                || ok != 1) {
                start.error = "the program's start-up failed";
                return start;
            }
            start.ok = true;
            start.milliseconds = std::chrono::duration<double, std::milli>(framed - begin).count();
            start.cpuMilliseconds = cpu;
            start.residentMebibytes = double(rss) / 1024.0;
            return start;
        }
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now()).count();
        pollfd wait { fd, POLLIN, 0 };
        if (left <= 0 || poll(&wait, 1, int(left)) != 1)
            break;
        char buffer[512];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        output.append(buffer, std::size_t(got));
    }
    start.error = "the program printed no first-frame line";
    return start;
}

} // namespace detail

/// Runs `program` with ZQV_QUIT_AT_FIRST_FRAME set to `quitAt` until it prints the
/// first-frame line; kills it when it does not. `quiet`: its standard error goes nowhere.
inline ProgramStart startProgram(const char* program, const char* quitAt, bool quiet)
{
    ProgramStart start;
    int fds[2];
    if (pipe(fds) != 0) {
        start.error = "no pipe";
        return start;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const detail::Clock::time_point begin = detail::Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[1]);
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDERR_FILENO);
        }
        setenv("ZQV_QUIT_AT_FIRST_FRAME", quitAt, 1);
        char* argv[] = { const_cast<char*>(program), nullptr };
        execv(program, argv);
        _exit(127);
    }
    close(fds[1]);
    if (child < 0) {
        close(fds[0]);
        start.error = "fork failed";
        return start;
    }
    start = detail::readFirstFrameLine(fds[0], begin);
    close(fds[0]);
    if (!start.ok)
        kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return start;
}

} // namespace zqv::bench
