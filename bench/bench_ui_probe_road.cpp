// The whole window's road, as one run of the built executable drives it through the UI probe, step by step against
// the raw git commands that do the same in a twin repository with a twin bare remote: open a repository of 1,000 files
// (and, in roads of their own, of 10,000 and 100,000 files) and 120 commits, read a new file, stage it, commit it, push
// it, pull a commit another clone pushed meanwhile (a fast-forward), pull a commit another clone pushed that changes
// the line a local commit changed (git's pull stops on the conflict), read the conflict, stage the edited file, finish
// the merge, show the history, show the merge commit, and close. Each step is timed back to back
// with its raw twin, the first of the two alternating round by round; every step's marker is checked, and so is what
// git reads back. One row a step: the probe's median time ("probe_ms"), the raw side's ("raw_ms"), the median of the
// ratios pair by pair ("ratio") and of the CPU times' ratios ("cpu_ratio": the Orvo process with its git programs
// against the raw shell with its git programs). Closing has no git twin: its row holds the probe's "ping" round trip of
// the same round ("ping_ms") and close's ratio to it. The "whole" row is the road's sum of the paired steps. After the
// timed rounds one more round is driven with a logging git first on the PATH of the window and of the raw shell: each
// row also holds the git programs the window started from the step's command to its marker ("orvo_programs") and those
// the raw command line started ("git_programs"; git's own children, such as a pull's fetch and merge, run from git's
// exec path and are not counted on either side). The rows are named "BM_ProbeRoad1k/", "BM_ProbeRoad10k/" and
// "BM_ProbeRoad100k/"; a filter that names one size drives only that size.
#include "BenchProbe.h"
#include "Support/LoggingGit.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <fcntl.h>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Orvo::Bench::Pairs;
using Orvo::Bench::ProbeProcess;
using Orvo::Tests::LoggingGit;
using Orvo::Tests::TestRepository;

constexpr int commits = 120;

// One road's repository size and how many rounds drive it.
struct RoadSize {
    int files;
    int rounds;
};

constexpr RoadSize small { .files = 1'000, .rounds = 11 };
constexpr RoadSize large { .files = 10'000, .rounds = 9 };
constexpr RoadSize huge { .files = 100'000, .rounds = 5 };

void require(bool condition, const std::string& what)
{
    if (!condition)
        throw std::runtime_error(what);
}

void requireLine(const QByteArray& line, const QByteArray& expected)
{
    require(line == expected, "expected \"" + expected.toStdString() + "\", read \"" + line.toStdString() + '"');
}

QByteArray dataOf(const QByteArray& text)
{
    return "data " + QByteArray::number(text.size()) + '\n' + text + '\n';
}

// The history every round of a size starts from, written once by fast-import: the files and a.txt, then 119 commits
// that each change one of the files.
TestRepository seedOf(int files)
{
    TestRepository made;
    QByteArray stream;
    for (int commit = 0; commit < commits; ++commit) {
        stream += "commit refs/heads/main\ncommitter Test Committer <committer@example.com> "
            + QByteArray::number(1704164645 + commit) + " +0000\n" + dataOf("Change " + QByteArray::number(commit));
        if (commit == 0) {
            stream += "M 100644 inline a.txt\n" + dataOf("one\ntwo\nthree\n");
            for (int file = 0; file < files; ++file)
                stream += "M 100644 inline src/file-" + QByteArray::number(file) + ".txt\n"
                    + dataOf(QByteArray("line\n").repeated(20));
        } else {
            stream += "M 100644 inline src/file-" + QByteArray::number(commit % files) + ".txt\n"
                + dataOf("changed " + QByteArray::number(commit) + '\n');
        }
    }
    made.git({ QStringLiteral("fast-import"), QStringLiteral("--quiet") }, stream);
    return made;
}

const TestRepository& seed(int files)
{
    static std::map<int, TestRepository> seeds;
    auto found = seeds.find(files);
    if (found == seeds.end())
        found = seeds.emplace(files, seedOf(files)).first;
    return found->second;
}

// A clone of the seed's history whose main was pushed with -u to a bare origin of its own.
struct Twin {
    explicit Twin(int files)
    {
        local.git({ QStringLiteral("pull"), QStringLiteral("-q"), seed(files).root(), QStringLiteral("main") });
        local.git({ QStringLiteral("remote"), QStringLiteral("add"), QStringLiteral("origin"), remote.root() });
        local.git({ QStringLiteral("push"), QStringLiteral("-q"), QStringLiteral("-u"), QStringLiteral("origin"),
            QStringLiteral("main") });
        settleIndex();
    }

    // The checkout wrote the files and the index within one tick of the file system's clock, so every entry is
    // racily clean: each git that reads the index would compare every file's content until the index is written
    // again. Raw git's first status writes it; the window's reads never do (they take no optional locks), so the
    // twins start as a user's repository is, with an index written after its files: once the clock has moved past
    // the index's second (git built without nanosecond times compares whole seconds, and a status written in the
    // same second leaves every entry racy), git's status writes it again.
    void settleIndex() const
    {
        const QByteArray index = QFile::encodeName(local.gitDir() + QStringLiteral("/index"));
        const QByteArray tick = QFile::encodeName(local.gitDir() + QStringLiteral("/bench-tick"));
        struct stat written { };
        require(::stat(index.constData(), &written) == 0, "the twin has no index");
        for (;;) {
            const int file = ::open(tick.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
            require(file >= 0 && ::write(file, "t", 1) == 1 && ::close(file) == 0, "the clock could not be read");
            struct stat now { };
            require(::stat(tick.constData(), &now) == 0, "the clock could not be read");
            if (now.st_mtim.tv_sec > written.st_mtim.tv_sec)
                break;
            ::usleep(10'000);
        }
        ::unlink(tick.constData());
        local.git({ QStringLiteral("status"), QStringLiteral("--porcelain") });
    }

    // Another clone of the remote adds a commit on top of its main, one new file, and pushes it there.
    void pushFromAnotherClone() const
    {
        const TestRepository other;
        other.git({ QStringLiteral("fetch"), QStringLiteral("-q"), remote.root(),
            QStringLiteral("main:refs/heads/incoming") });
        other.git({ QStringLiteral("fast-import"), QStringLiteral("--quiet") },
            "commit refs/heads/incoming\ncommitter Other Committer <other@example.com> 1704170000 +0000\n"
                + dataOf("Add the other clone's note") + "from refs/heads/incoming^0\nM 100644 inline other.txt\n"
                + dataOf("from another clone\n"));
        other.git({ QStringLiteral("push"), QStringLiteral("-q"), remote.root(), QStringLiteral("incoming:main") });
    }

    // Another clone pushes a commit that changes a.txt's second line, and a local commit changes the same line: the
    // next pull stops on the conflict.
    void divergeOnOneLine() const
    {
        const TestRepository other;
        other.git({ QStringLiteral("fetch"), QStringLiteral("-q"), remote.root(),
            QStringLiteral("main:refs/heads/incoming") });
        other.git({ QStringLiteral("fast-import"), QStringLiteral("--quiet") },
            "commit refs/heads/incoming\ncommitter Other Committer <other@example.com> 1704170100 +0000\n"
                + dataOf("Change the second line there") + "from refs/heads/incoming^0\nM 100644 inline a.txt\n"
                + dataOf("one\ntwo from the remote\nthree\n"));
        other.git({ QStringLiteral("push"), QStringLiteral("-q"), remote.root(), QStringLiteral("incoming:main") });
        local.commitFile(
            QStringLiteral("a.txt"), "one\ntwo from here\nthree\n", QStringLiteral("Change the second line"));
    }

    // The raw side's command line in this repository, followed by the status read the window makes after it.
    QByteArray raw(const QByteArray& commands) const
    {
        return "cd '" + local.root().toUtf8() + "' && " + commands + " && git status --porcelain=v2 >/dev/null";
    }

    TestRepository remote = TestRepository::bare();
    TestRepository local;
};

QString base64(const QByteArray& text)
{
    return QString::fromLatin1(text.toBase64());
}

const std::vector<std::string> steps { "open", "read_new_file", "stage", "commit", "push", "pull_fast_forward",
    "pull_conflict", "read_conflict", "stage_resolution", "finish_merge", "history", "merge_commit" };

// The git programs of one step: the window's and the raw command line's.
struct Programs {
    qsizetype orvo = 0;
    qsizetype git = 0;
};

// The logging gits of the counting round, one for each side.
struct Counting {
    LoggingGit orvo;
    LoggingGit git;
    std::map<std::string, Programs> steps;
};

QString folderOf(const LoggingGit& logging)
{
    return logging.path().section(QLatin1Char('/'), 0, -2);
}

struct RoadFigures {
    std::map<std::string, Pairs> steps;
    std::map<std::string, Programs> programs;
    std::vector<double> close;
    std::vector<double> ping;
    std::vector<double> closeOverPing;
    std::vector<double> wholeOurs;
    std::vector<double> wholeTheirs;
    std::vector<double> wholeRatios;
};

double timed(const std::function<void()>& work)
{
    const Orvo::Bench::Clock::time_point start = Orvo::Bench::Clock::now();
    work();
    return Orvo::Bench::seconds(Orvo::Bench::Clock::now() - start);
}

// One round of the road; with counting, the logging gits count each step's programs (the times are still taken, as
// any round's, and the caller keeps them apart).
void driveOneRound(ProbeProcess& probe, RoadFigures& figures, int files, Counting* counting = nullptr)
{
    Twin ours(files);
    Twin theirs(files);
    const QByteArray rawPath = counting == nullptr
        ? QByteArray()
        : "PATH='" + QFile::encodeName(folderOf(counting->git)) + "':\"$PATH\"; export PATH; ";
    const auto pair = [&](const std::string& step, const std::function<void()>& probeSide, const QByteArray& raw) {
        if (counting == nullptr) {
            Orvo::Bench::timeProbeStep(figures.steps[step], probe, probeSide, theirs.raw(raw));
            return;
        }
        counting->orvo.clear();
        counting->git.clear();
        Programs& programs = counting->steps[step];
        Orvo::Bench::timeProbeStep(
            figures.steps[step], probe,
            [&] {
                probeSide();
                programs.orvo = counting->orvo.takeRuns().size();
            },
            rawPath + theirs.raw(raw));
        programs.git = counting->git.takeRuns().size();
    };
    const QString historyFormat = QStringLiteral("--format=%H%x00%P%x00%an%x00%ae%x00%aI%x00%D%x00%aN%x00%aE%x00%B");

    pair(
        "open",
        [&] {
            requireLine(probe.expect(QStringLiteral("open ") + ours.local.root(), "ORVO_OPEN"), "ORVO_OPEN 1 0 0 0");
        },
        "git for-each-ref >/dev/null");

    ours.local.write(QStringLiteral("notes.txt"), "first note\n");
    theirs.local.write(QStringLiteral("notes.txt"), "first note\n");
    pair(
        "read_new_file",
        [&] { requireLine(probe.expect(QStringLiteral("refresh"), "ORVO_REFRESH"), "ORVO_REFRESH 1 0 1 0"); }, "true");

    requireLine(probe.expect(QStringLiteral("select unstaged 0"), "ORVO_SELECTION"), "ORVO_SELECTION_OK");
    pair(
        "stage", [&] { requireLine(probe.expect(QStringLiteral("stage"), "ORVO_WRITE"), "ORVO_WRITE 1 1 0 0"); },
        "git add -- notes.txt");
    require(ours.local.git({ QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only") }).text()
            == QStringLiteral("notes.txt"),
        "the window did not stage notes.txt");

    requireLine(probe.expect(QStringLiteral("message ") + base64("Add the notes"), "ORVO_MESSAGE"), "ORVO_MESSAGE_OK");
    pair(
        "commit", [&] { requireLine(probe.expect(QStringLiteral("commit"), "ORVO_WRITE"), "ORVO_WRITE 1 0 0 0"); },
        "git commit -q -m 'Add the notes'");
    require(ours.local.git({ QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--format=%s") }).text()
            == QStringLiteral("Add the notes"),
        "the window's commit is not HEAD");

    // The push waits for the synchronisation's read after the commit, as a user waits for the tool bar's counts.
    probe.expect(QStringLiteral("sync-state"), "ORVO_SYNC");
    pair(
        "push", [&] { probe.expect(QStringLiteral("sync-push"), "ORVO_SYNC_RESULT"); }, "git push -q origin main");
    require(ours.remote.git({ QStringLiteral("rev-parse"), QStringLiteral("main") }).text() == ours.local.head(),
        "the window's push did not reach the remote");

    // The pull merges what another clone pushed meanwhile: a fast-forward with the options the window's merge takes.
    ours.pushFromAnotherClone();
    theirs.pushFromAnotherClone();
    pair(
        "pull_fast_forward",
        [&] {
            requireLine(probe.expect(QStringLiteral("sync-pull"), "ORVO_SYNC_"),
                "ORVO_SYNC_RESULT Pull completed as a fast-forward. No merge commit was created.");
        },
        "git pull -q --no-rebase --ff --no-autostash --no-edit --no-log --strategy=ort origin main");
    require(ours.remote.git({ QStringLiteral("rev-parse"), QStringLiteral("main") }).text() == ours.local.head(),
        "the window's pull did not reach the remote's main");
    require(theirs.remote.git({ QStringLiteral("rev-parse"), QStringLiteral("main") }).text() == theirs.local.head(),
        "the raw pull did not reach the remote's main");

    // The second pull meets a remote commit and a local one that change the same line, and stops on the conflict.
    ours.divergeOnOneLine();
    theirs.divergeOnOneLine();
    // As before the push, the pull waits for the read of the local commit and the synchronisation's read after it.
    probe.expect(QStringLiteral("refresh"), "ORVO_REFRESH");
    probe.expect(QStringLiteral("sync-state"), "ORVO_SYNC");
    pair(
        "pull_conflict",
        [&] {
            requireLine(probe.expect(QStringLiteral("sync-pull"), "ORVO_SYNC_"),
                "ORVO_SYNC_RESULT Pull left a merge in progress. Resolve and stage conflicts, then finish the merge; "
                "if no conflicts remain, review the hook or signing output and retry Finish merge.");
        },
        "{ git pull -q --no-rebase --ff --no-autostash --no-edit --no-log --strategy=ort origin main >/dev/null; "
        "test -f .git/MERGE_HEAD; }");
    for (const Twin* twin : { &ours, &theirs })
        require(twin->local
                    .tryGit({ QStringLiteral("rev-parse"), QStringLiteral("-q"), QStringLiteral("--verify"),
                        QStringLiteral("MERGE_HEAD") })
                    .exitCode
                == 0,
            "a pull did not stop on its conflict");
    pair(
        "read_conflict",
        [&] {
            const QByteArray line = probe.expect(QStringLiteral("refresh"), "ORVO_REFRESH");
            require(line.startsWith("ORVO_REFRESH 1 "), "the conflict's read: " + line.toStdString());
        },
        "true");
    requireLine(probe.expect(QStringLiteral("merge-state"), "ORVO_MERGE"), "ORVO_MERGE 1 1 0 0 0");

    ours.local.write(QStringLiteral("a.txt"), "one\ntwo from both\nthree\n");
    theirs.local.write(QStringLiteral("a.txt"), "one\ntwo from both\nthree\n");
    probe.expect(QStringLiteral("refresh"), "ORVO_REFRESH");
    pair(
        "stage_resolution",
        [&] {
            requireLine(probe.expect(QStringLiteral("merge-action stage"), "ORVO_MERGE_RESULT"),
                "ORVO_MERGE_RESULT a.txt is resolved and staged.");
        },
        "git add -- a.txt");

    requireLine(probe.expect(QStringLiteral("merge-message ") + base64("Merge the remote main"), "ORVO_MERGE_MESSAGE"),
        "ORVO_MERGE_MESSAGE_OK");
    pair(
        "finish_merge",
        [&] {
            requireLine(probe.expect(QStringLiteral("merge-start finish"), "ORVO_MERGE_"), "ORVO_MERGE_STARTED");
            requireLine(probe.awaitLine("ORVO_MERGE_"), "ORVO_MERGE_FINISHED");
        },
        "git commit -q -m 'Merge the remote main'");
    require(ours.local.git({ QStringLiteral("rev-parse"), QStringLiteral("HEAD^2") }).text()
            == ours.remote.git({ QStringLiteral("rev-parse"), QStringLiteral("main") }).text(),
        "the window's merge commit does not join the remote's main");
    require(ours.local.git({ QStringLiteral("status"), QStringLiteral("--porcelain") }).text().isEmpty(),
        "the window left changes after the merge");

    // More commits than the first page holds: the page of 100 and a further page to come.
    require(ours.local.git({ QStringLiteral("rev-list"), QStringLiteral("--count"), QStringLiteral("HEAD") }).text()
            == QString::number(commits + 5),
        "the history is not the seed's and the road's");
    pair(
        "history",
        [&] { requireLine(probe.expect(QStringLiteral("history"), "ORVO_HISTORY"), "ORVO_HISTORY 100 0 1 0"); },
        "git log --topo-order --decorate=full -z --max-count=101 '" + historyFormat.toUtf8() + "' HEAD >/dev/null");
    pair(
        "merge_commit",
        [&] {
            requireLine(probe.expect(QStringLiteral("history-select 0"), "ORVO_COMMIT"),
                "ORVO_COMMIT " + ours.local.head().toUtf8() + " 1");
        },
        "git show --diff-merges=first-parent --name-status --format=fuller HEAD >/dev/null");

    // Closing runs no git: it is set beside the probe's own round trip.
    const double ping = timed([&] { probe.expect(QStringLiteral("ping"), "ORVO_DISPATCH_ACK"); });
    const double close
        = timed([&] { requireLine(probe.expect(QStringLiteral("close"), "ORVO_CLOSE"), "ORVO_CLOSE 0 0 0 0"); });
    figures.ping.push_back(ping);
    figures.close.push_back(close);
    figures.closeOverPing.push_back(close / ping);

    double wholeOurs = 0;
    double wholeTheirs = 0;
    for (const std::string& step : steps) {
        wholeOurs += figures.steps.at(step).lastOurs();
        wholeTheirs += figures.steps.at(step).lastTheirs();
    }
    figures.wholeOurs.push_back(wholeOurs);
    figures.wholeTheirs.push_back(wholeTheirs);
    figures.wholeRatios.push_back(wholeOurs / wholeTheirs);
}

// Each size's road is driven once for all its rows, by the first of them that runs, in a probe process of its own.
const RoadFigures& road(const RoadSize& size)
{
    static std::map<int, RoadFigures> roads;
    auto found = roads.find(size.files);
    if (found == roads.end()) {
        RoadFigures driven;
        ProbeProcess probe;
        requireLine(probe.expect(QStringLiteral("size 1200 800"), "ORVO_SIZE"), "ORVO_SIZE_OK");
        for (int round = 0; round < size.rounds; ++round)
            driveOneRound(probe, driven, size.files);
        {
            // The counting round, in a window of its own whose git is the logging one; its times are dropped.
            Counting counting;
            ProbeProcess counted(folderOf(counting.orvo));
            requireLine(counted.expect(QStringLiteral("size 1200 800"), "ORVO_SIZE"), "ORVO_SIZE_OK");
            RoadFigures dropped;
            driveOneRound(counted, dropped, size.files, &counting);
            driven.programs = counting.steps;
        }
        found = roads.emplace(size.files, std::move(driven)).first;
    }
    return found->second;
}

void BM_ProbeRoadStep(benchmark::State& state, const RoadSize& size, const std::string& step)
{
    const Pairs& pairs = road(size).steps.at(step);
    for (auto _ : state)
        state.SetIterationTime(pairs.medianOurs());
    pairs.report(state, "probe_ms", "raw_ms");
    const Programs& programs = road(size).programs.at(step);
    state.counters["orvo_programs"] = static_cast<double>(programs.orvo);
    state.counters["git_programs"] = static_cast<double>(programs.git);
}

void BM_ProbeRoadClose(benchmark::State& state, const RoadSize& size)
{
    const RoadFigures& figures = road(size);
    for (auto _ : state)
        state.SetIterationTime(Orvo::Bench::median(figures.close));
    state.counters["probe_ms"] = Orvo::Bench::median(figures.close) * 1000;
    state.counters["ping_ms"] = Orvo::Bench::median(figures.ping) * 1000;
    state.counters["ratio_to_ping"] = Orvo::Bench::median(figures.closeOverPing);
}

void BM_ProbeRoadWhole(benchmark::State& state, const RoadSize& size)
{
    const RoadFigures& figures = road(size);
    for (auto _ : state)
        state.SetIterationTime(Orvo::Bench::median(figures.wholeOurs));
    state.counters["probe_ms"] = Orvo::Bench::median(figures.wholeOurs) * 1000;
    state.counters["raw_ms"] = Orvo::Bench::median(figures.wholeTheirs) * 1000;
    state.counters["ratio"] = Orvo::Bench::median(figures.wholeRatios);
    qsizetype orvo = 0;
    qsizetype git = 0;
    for (const auto& [step, programs] : figures.programs) {
        orvo += programs.orvo;
        git += programs.git;
    }
    state.counters["orvo_programs"] = static_cast<double>(orvo);
    state.counters["git_programs"] = static_cast<double>(git);
}

void registerRoad(const std::string& name, const RoadSize& size)
{
    for (const std::string& step : steps)
        benchmark::RegisterBenchmark((name + '/' + step).c_str(), BM_ProbeRoadStep, size, step)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->Iterations(1);
    benchmark::RegisterBenchmark((name + "/close").c_str(), BM_ProbeRoadClose, size)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
    benchmark::RegisterBenchmark((name + "/whole").c_str(), BM_ProbeRoadWhole, size)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1);
}

const bool registered = [] {
    registerRoad("BM_ProbeRoad1k", small);
    registerRoad("BM_ProbeRoad10k", large);
    registerRoad("BM_ProbeRoad100k", huge);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
