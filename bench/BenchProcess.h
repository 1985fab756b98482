#pragma once

// What every benchmark shares, whatever layer it measures: medians, the raw side started the way Orvo starts git (as
// the leader of a session of its own, so the kernel's autogroup scheduling treats both sides alike), and the CPU time
// of a timed part beside its wall time.

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

extern char** environ;

namespace Orvo::Bench {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The CPU time, user and system, that this process and every child it has waited for have used so far, in seconds.
// Orvo's git programs are waited for before a run returns, and so is the raw side's shell with what it started, so
// both sides are counted the same way.
inline double cpuSeconds()
{
    const auto of = [](int who) {
        rusage usage {};
        ::getrusage(who, &usage);
        const auto seconds = [](const timeval& value) {
            return static_cast<double>(value.tv_sec) + static_cast<double>(value.tv_usec) / 1e6;
        };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    };
    return of(RUSAGE_SELF) + of(RUSAGE_CHILDREN);
}

// Runs a shell command line as the leader of a new session, as Orvo starts git, and waits for it. The exit code,
// or -1 when it could not start or did not exit by itself: a drop-in for std::system.
inline int runRaw(const QByteArray& commandLine)
{
    posix_spawnattr_t attributes;
    if (::posix_spawnattr_init(&attributes) != 0)
        return -1;
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    char shell[] = "/bin/sh";
    char option[] = "-c";
    QByteArray line = commandLine;
    char* arguments[] = { shell, option, line.data(), nullptr };
    pid_t child = -1;
    const int started = ::posix_spawn(&child, shell, nullptr, &attributes, arguments, environ);
    ::posix_spawnattr_destroy(&attributes);
    if (started != 0)
        return -1;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Counts the CPU time of a benchmark's timed part and reports it per iteration as "cpu_ms". Declare it right before
// the benchmark's loop, and pause and resume through it rather than through the state.
class CpuTime {
public:
    explicit CpuTime(benchmark::State& state)
        : state_(state)
        , start_(cpuSeconds())
    {
    }
    CpuTime(const CpuTime&) = delete;
    CpuTime& operator=(const CpuTime&) = delete;

    ~CpuTime()
    {
        if (running_)
            total_ += cpuSeconds() - start_;
        state_.counters["cpu_ms"] = benchmark::Counter(total_ * 1000, benchmark::Counter::kAvgIterations);
    }

    void pause()
    {
        state_.PauseTiming();
        total_ += cpuSeconds() - start_;
        running_ = false;
    }

    void resume()
    {
        running_ = true;
        start_ = cpuSeconds();
        state_.ResumeTiming();
    }

private:
    benchmark::State& state_;
    double start_ = 0;
    double total_ = 0;
    bool running_ = true;
};

} // namespace Orvo::Bench
