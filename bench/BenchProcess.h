#pragma once

// What every benchmark shares, whatever layer it measures: medians, the raw side started the way Orvo starts git (as
// the leader of a session of its own, so the kernel's autogroup scheduling treats both sides alike), the CPU time
// of a timed part beside its wall time, and the pairing of our side with the raw side.

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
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

// Times our side and the raw side of one pair back to back, alternating which goes first, so the ratio is taken
// between neighbours on a machine whose load changes. Each side may be prepared, untimed, right before it runs; our
// side may leave out parts of its own (a read between two writes) through its pause. The counters are medians, of
// wall time and of CPU time: the raw side's is this process's and the programs it waited for (its shell and what
// that started); our side's is read from the clock given, by default the same.
class Pairs {
public:
    using CpuClock = std::function<double()>;

    // What our side leaves out of its timing.
    class Pause {
    public:
        void pause()
        {
            wall_ -= seconds(Clock::now().time_since_epoch());
            cpu_ -= clock_();
        }
        void resume()
        {
            wall_ += seconds(Clock::now().time_since_epoch());
            cpu_ += clock_();
        }

    private:
        friend class Pairs;
        explicit Pause(const CpuClock& clock)
            : clock_(clock)
        {
        }
        const CpuClock& clock_;
        double wall_ = 0;
        double cpu_ = 0;
    };

    // One pair; prepare, when given, runs before each side.
    void time(const std::function<void()>& prepare, const std::function<void(Pause&)>& ours,
        const std::function<void()>& theirs, const CpuClock& oursCpu = cpuSeconds)
    {
        const bool oursFirst = ours_.size() % 2 == 0;
        for (int turn = 0; turn < 2; ++turn) {
            if (prepare)
                prepare();
            if ((turn == 0) == oursFirst) {
                Pause paused(oursCpu);
                const double cpu = oursCpu();
                const Clock::time_point start = Clock::now();
                ours(paused);
                ours_.push_back(seconds(Clock::now() - start) - paused.wall_);
                oursCpu_.push_back(oursCpu() - cpu - paused.cpu_);
            } else {
                const double cpu = cpuSeconds();
                const Clock::time_point start = Clock::now();
                theirs();
                theirs_.push_back(seconds(Clock::now() - start));
                theirsCpu_.push_back(cpuSeconds() - cpu);
            }
        }
        ratios_.push_back(ours_.back() / theirs_.back());
        if (theirsCpu_.back() > 0)
            cpuRatios_.push_back(oursCpu_.back() / theirsCpu_.back());
    }

    // One pair, each side prepared right before it; the iteration time is ours.
    void time(benchmark::State& state, const std::function<void()>& prepare, const std::function<void(Pause&)>& ours,
        const std::function<void()>& theirs)
    {
        time(prepare, ours, theirs);
        state.SetIterationTime(ours_.back());
    }
    void time(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& ours,
        const std::function<void()>& theirs)
    {
        time(
            state, prepare, [&ours](Pause&) { ours(); }, theirs);
    }

    // The last pair's wall times, in seconds.
    double lastOurs() const { return ours_.empty() ? 0 : ours_.back(); }
    double lastTheirs() const { return theirs_.empty() ? 0 : theirs_.back(); }

    double medianOurs() const { return median(ours_); }

    // The medians: wall times as the two names in milliseconds, CPU times as the names with "_cpu" added, and the
    // ratios of wall and of CPU time.
    void report(benchmark::State& state, const std::string& oursName, const std::string& theirsName,
        const std::string& ratioName = "ratio", const std::string& cpuRatioName = "cpu_ratio") const
    {
        state.counters[oursName] = median(ours_) * 1000;
        state.counters[theirsName] = median(theirs_) * 1000;
        state.counters[ratioName] = median(ratios_);
        state.counters[oursName + "_cpu"] = median(oursCpu_) * 1000;
        state.counters[theirsName + "_cpu"] = median(theirsCpu_) * 1000;
        state.counters[cpuRatioName] = median(cpuRatios_);
    }

private:
    std::vector<double> ours_;
    std::vector<double> theirs_;
    std::vector<double> ratios_;
    std::vector<double> oursCpu_;
    std::vector<double> theirsCpu_;
    std::vector<double> cpuRatios_;
};

} // namespace Orvo::Bench
