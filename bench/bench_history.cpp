// The history list: the first page through the page reader against the raw git log command it runs, a
// search that matches nothing against the same log streamed into nothing, and the lane graph of a long
// history page by page (200,000 commits read from git; a history as wide as git.git's, 80,000 commits
// read from git; 1,000,000 synthetic ones in memory). Each reports its CPU time as cpu_ms.
#include "BenchHistories.h"
#include "BenchProcess.h"
#include "Domain/History/CommitGraphLayout.h"
#include "Infrastructure/Git/History/HistoryPageReader.h"
#include "Infrastructure/Git/Parsing/GitRecordStream.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <random>
#include <stdexcept>

#include <malloc.h>
#include <sys/resource.h>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;

namespace {

constexpr int commits = 200000;

const Orvo::Bench::MergedHistory& history()
{
    return Orvo::Bench::mergedHistory<commits>();
}

constexpr int wideCommits = 80000;

// 80,000 commits on as many lines at once as git.git shows at its widest (about 165): up to 175 topic
// branches live side by side, each forked from main, worked on now and then, and merged back long after,
// the oldest first.
struct WideHistory {
    QTemporaryDir dir { QDir::tempPath() + QStringLiteral("/orvo-bench-wide-XXXXXX") };
    QString head;

    WideHistory()
    {
        Orvo::Tests::installTestEnvironment();
        Orvo::Tests::TestRepository::runGit(dir.path(), { "init", "-q", "-b", "main" });
        QByteArray stream;
        int mark = 0;
        auto commit = [&](int first, int second) {
            ++mark;
            const QByteArray message = "Change " + QByteArray::number(mark) + " with a subject of usual length\n";
            stream += "commit refs/heads/main\nmark :" + QByteArray::number(mark)
                + "\ncommitter Bench <bench@example.com> " + QByteArray::number(1700000000 + mark) + " +0000\ndata "
                + QByteArray::number(message.size()) + "\n" + message;
            if (first)
                stream += "from :" + QByteArray::number(first) + "\n";
            if (second)
                stream += "merge :" + QByteArray::number(second) + "\n";
            stream += "\n";
            return mark;
        };
        std::mt19937 random(7);
        auto below = [&](std::size_t bound) { return static_cast<std::size_t>(random() % bound); };
        int main = commit(0, 0);
        std::vector<int> topics;
        while (mark < wideCommits - 200) {
            const auto roll = below(100);
            if (topics.size() < 175 && roll < 15) {
                topics.push_back(commit(main, 0));
            } else if (roll < 70 && !topics.empty()) {
                int& tip = topics[below(topics.size())];
                tip = commit(tip, 0);
            } else if (roll < 80 && !topics.empty()) {
                const auto oldest
                    = topics.begin() + static_cast<std::ptrdiff_t>(below(std::min<std::size_t>(topics.size(), 20)));
                main = commit(main, *oldest);
                topics.erase(oldest);
            } else {
                main = commit(main, 0);
            }
        }
        for (const int tip : topics)
            main = commit(main, tip);
        stream += "reset refs/heads/main\nfrom :" + QByteArray::number(main) + "\n\n";
        const auto imported = Orvo::Tests::TestRepository::runGit(dir.path(), { "fast-import", "--quiet" }, stream);
        if (imported.exitCode != 0)
            throw std::runtime_error("fast-import failed");
        head = Orvo::Tests::TestRepository::runGit(dir.path(), { "rev-parse", "HEAD" }).text();
    }
};

const WideHistory& wideHistory()
{
    static const WideHistory shared;
    return shared;
}

std::shared_ptr<const GitProcessRunner> runner()
{
    static const auto shared = std::make_shared<const GitProcessRunner>(std::make_shared<GitExecutable>());
    return shared;
}

HistoryQuery firstPage(const QString& text = {})
{
    return HistoryQuery { .text = text, .pageIndex = 0, .allBranches = false, .path = {}, .pages = 1 };
}

// The log command of a query streamed into nothing.
void rawLog(benchmark::State& state, const HistoryQuery& query)
{
    const Orvo::Bench::MergedHistory& repository = history();
    const PresetGitRunner preset(runner(), LocalGitPreset::fsmonitorOff());
    const QStringList arguments = HistoryPageReader::arguments(repository.head, query);
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        preset.readStream<int>(repository.dir.path(), arguments,
            [](GitOutputStream& output, const CancellationToken& token) {
                char buffer[65536];
                while (output.read(buffer, sizeof buffer, token) > 0) { }
                return std::pair(0, true);
            },
            {});
    }
}

void readerPage(benchmark::State& state, const HistoryQuery& query, qsizetype expected)
{
    const Orvo::Bench::MergedHistory& repository = history();
    const HistoryPageReader reader(PresetGitRunner(runner(), LocalGitPreset::fsmonitorOff()));
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const HistoryPage page = reader.readPage(repository.dir.path(), repository.head, query, {});
        if (page.commits.size() != expected)
            state.SkipWithError("unexpected page size");
    }
}

void firstPageByReader(benchmark::State& state)
{
    readerPage(state, firstPage(), 100);
}

void firstPageByGit(benchmark::State& state)
{
    rawLog(state, firstPage());
}

void searchWithoutMatchByReader(benchmark::State& state)
{
    readerPage(state, firstPage(QStringLiteral("no such words")), 0);
}

void searchWithoutMatchByGit(benchmark::State& state)
{
    rawLog(state, firstPage(QStringLiteral("no such words")));
}

long peakKilobytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Bytes malloc has handed out and not had back.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// Lays out the commits in pages of 100, as the history list does while it scrolls. The finished graph's
// heap bytes per commit are measured while the layout is alive (the ids are shared with the listing).
void layOut(benchmark::State& state, const QList<HistoryCommit>& all)
{
    QList<QList<HistoryCommit>> pages;
    for (qsizetype start = 0; start < all.size(); start += HistoryQuery::pageSize)
        pages.append(all.mid(start, HistoryQuery::pageSize));
    const long before = peakKilobytes();
    int width = 0;
    double held = 0;
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const double heldBefore = heapBytes();
        CommitGraphLayout layout;
        for (const QList<HistoryCommit>& page : pages)
            width = layout.add(page).width();
        cpu.pause();
        held = heapBytes() - heldBefore;
        cpu.resume();
    }
    state.counters["commits"] = static_cast<double>(all.size());
    state.counters["width"] = width;
    state.counters["heap_bytes_per_commit"] = held / static_cast<double>(all.size());
    state.counters["peak_growth_bytes_per_commit"]
        = static_cast<double>(peakKilobytes() - before) * 1024.0 / static_cast<double>(all.size());
}

void layoutOfReadHistory(benchmark::State& state)
{
    const HistoryPageReader reader(PresetGitRunner(runner(), LocalGitPreset::fsmonitorOff()));
    HistoryQuery query = firstPage();
    query.pages = commits / HistoryQuery::pageSize + 1;
    const HistoryPage page = reader.readPage(history().dir.path(), history().head, query, {});
    layOut(state, page.commits);
}

// git log --graph over the same history, for its time (its peak memory is measured as a whole process).
void wideGraphByGit(benchmark::State& state)
{
    const WideHistory& repository = wideHistory();
    const PresetGitRunner preset(runner(), LocalGitPreset::fsmonitorOff());
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        preset.readStream<int>(repository.dir.path(), { "log", "--graph", "--oneline", repository.head },
            [](GitOutputStream& output, const CancellationToken& token) {
                char buffer[65536];
                while (output.read(buffer, sizeof buffer, token) > 0) { }
                return std::pair(0, true);
            },
            {});
    }
}

void layoutOfWideHistory(benchmark::State& state)
{
    const HistoryPageReader reader(PresetGitRunner(runner(), LocalGitPreset::fsmonitorOff()));
    HistoryQuery query = firstPage();
    query.pages = wideCommits / HistoryQuery::pageSize + 1;
    const HistoryPage page = reader.readPage(wideHistory().dir.path(), wideHistory().head, query, {});
    layOut(state, page.commits);
}

void layoutOfSyntheticHistory(benchmark::State& state)
{
    // A million commits in topological order, in blocks of ten: a merge m of main m-1 and topic m-7.
    QList<HistoryCommit> all;
    all.reserve(1000000);
    auto id = [](int n) { return QStringLiteral("%1").arg(n, 40, 16, QLatin1Char('0')); };
    int n = 1000000;
    while (all.size() < 1000000 - 10) {
        const int merge = n--;
        const int topic = merge - 7;
        all.append(HistoryCommit { .id = id(merge), .parents = { id(n), id(topic) } });
        // Main m-1 to m-6, the last forked from the next block's merge m-10; the topic m-7 to m-9.
        for (int i = 0; i < 6; ++i, --n)
            all.append(HistoryCommit { .id = id(n), .parents = { id(i == 5 ? n - 4 : n - 1) } });
        for (int i = 0; i < 3; ++i, --n)
            all.append(HistoryCommit { .id = id(n), .parents = { id(n - 1) } });
    }
    layOut(state, all);
}

} // namespace

BENCHMARK(firstPageByReader)->Unit(benchmark::kMillisecond);
BENCHMARK(firstPageByGit)->Unit(benchmark::kMillisecond);
BENCHMARK(searchWithoutMatchByReader)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(searchWithoutMatchByGit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(layoutOfReadHistory)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(wideGraphByGit)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(layoutOfWideHistory)->Unit(benchmark::kMillisecond)->Iterations(3);
// Every run of the million commits counts, not only the best: min, median and max of ten.
BENCHMARK(layoutOfSyntheticHistory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(10)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

BENCHMARK_MAIN();
