// SPDX-FileCopyrightText: 2026 The Tamrelo developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs start-up programs in turn, A B A B ... (A B C A B C ... with a third),
// each until its first frame (see first_frame.h), and writes the medians of the
// time from launch to first frame and of the peak resident memory to a JSON
// file. The second program is the reference the ratios are taken against.
//
//   tamrelo_startup_compare [--runs N] [--warmup N] [--out FILE] PROGRAM BARE [MORE...]
//
// The launch time is taken just before posix_spawn; the first-frame time is the
// child's own CLOCK_MONOTONIC reading, sent back through a pipe. The peak
// resident memory is the child's ru_maxrss from wait4, as /usr/bin/time reports
// it. No Qt here: the driver stays small, so its own memory cannot show up in a
// child's peak.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr int firstFrameTimeoutMs = 20'000;

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

struct Run
{
    double startupMs = 0;
    long peakRssKb = 0;
};

// One launch of `program` up to its first frame and its exit.
Run runOnce(const std::string &program)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    // The child gets the write end as descriptor 3, without close-on-exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);

    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "TAMRELO_FIRST_FRAME_FD=", 23) != 0)
            env.emplace_back(*e);
    }
    env.emplace_back("TAMRELO_FIRST_FRAME_FD=3");
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = program;
    char *argv[] = {arg0.data(), nullptr};

    pid_t pid = 0;
    const long long launched = monotonicNs();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawned));
    }

    std::string line;
    bool timedOut = false;
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = poll(&p, 1, firstFrameTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = true;
            break;
        }
        char buffer[128];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(n));
        if (line.find('\n') != std::string::npos)
            break;
    }
    close(fds[0]);
    if (timedOut)
        kill(pid, SIGKILL);

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (timedOut)
        throw std::runtime_error(program + " painted no frame within " +
                                 std::to_string(firstFrameTimeoutMs / 1000) + " s");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " did not end with status 0 after its first frame");
    long long painted = 0;
    if (std::sscanf(line.c_str(), "first-frame %lld", &painted) != 1)
        throw std::runtime_error(program + " reported no first frame");
    return Run{static_cast<double>(painted - launched) / 1e6, usage.ru_maxrss};
}

// A pause between two launches, so that the X server and the window manager
// have finished with the previous window before the next one starts.
void settle()
{
    const timespec pause{0, 50'000'000L};
    nanosleep(&pause, nullptr);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void writeArray(std::ostream &out, const std::vector<double> &values)
{
    out << '[';
    for (std::size_t i = 0; i < values.size(); ++i)
        out << (i ? "," : "") << values[i];
    out << ']';
}

int usage()
{
    std::cerr << "usage: tamrelo_startup_compare [--runs N] [--warmup N] [--out FILE] PROGRAM "
                 "BARE [MORE...]\n";
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 25;
    int warmup = 2;
    std::string outPath;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--runs" || arg == "--warmup" || arg == "--out") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--runs")
                runs = std::atoi(value.c_str());
            else if (arg == "--warmup")
                warmup = std::atoi(value.c_str());
            else
                outPath = value;
        } else if (!arg.empty() && arg[0] == '-') {
            return usage();
        } else {
            programs.push_back(arg);
        }
    }
    if (programs.size() < 2 || runs < 1 || warmup < 0)
        return usage();

    try {
        // Warm-up rounds fill the file-system cache and start the session-bus
        // services a program may ask for; they are not counted.
        for (int i = 0; i < warmup; ++i) {
            for (const std::string &program : programs) {
                settle();
                runOnce(program);
            }
        }
        const std::size_t n = programs.size();
        std::vector<std::vector<double>> startup(n);
        std::vector<std::vector<double>> memory(n);
        for (int i = 0; i < runs; ++i) {
            for (std::size_t p = 0; p < n; ++p) {
                settle();
                const Run run = runOnce(programs[p]);
                startup[p].push_back(run.startupMs);
                memory[p].push_back(static_cast<double>(run.peakRssKb));
            }
        }

        std::vector<double> startupMedian;
        std::vector<double> memoryMedian;
        for (std::size_t p = 0; p < n; ++p) {
            startupMedian.push_back(median(startup[p]));
            memoryMedian.push_back(median(memory[p]));
        }
        for (std::size_t p = 0; p < n; ++p) {
            std::printf("%-50s first frame %6.1f ms (x%.2f)  peak %6.0f KiB (x%.2f)\n",
                        programs[p].c_str(), startupMedian[p], startupMedian[p] / startupMedian[1],
                        memoryMedian[p], memoryMedian[p] / memoryMedian[1]);
        }

        if (!outPath.empty()) {
            std::ofstream out(outPath);
            out << "{\"runs\":" << runs << ",\"warmup\":" << warmup << ",\"programs\":[";
            for (std::size_t p = 0; p < n; ++p) {
                out << (p ? "," : "") << "{\"path\":\"" << programs[p] << "\""
                    << ",\"startup_ms\":" << startupMedian[p]
                    << ",\"peak_rss_kib\":" << memoryMedian[p] << ",\"startup_samples_ms\":";
                writeArray(out, startup[p]);
                out << ",\"peak_rss_samples_kib\":";
                writeArray(out, memory[p]);
                out << "}";
            }
            out << "]}\n";
            if (!out)
                throw std::runtime_error("cannot write " + outPath);
        }
    } catch (const std::exception &e) {
        std::cerr << "tamrelo_startup_compare: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
