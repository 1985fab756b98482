// Paging through a long history without a commit-graph file (100,000 commits made with git fast-import, a topic
// branch of three commits merged back every ten), through the history model over the shell's real ports: what page
// 1, page 100 and page 800 each cost (the first page of a listing, and the "more" that brings each of the others),
// which must not grow with the page number, and the whole history reached page by page against one raw git log of
// it with the reader's own arguments, paired run against run, through the model and through the reader alone.
#include "Application/Live/HistoryModel.h"
#include "Application/Live/Repository.h"
#include "Application/Live/StatusBarState.h"
#include "BenchHistories.h"
#include "BenchProcess.h"
#include "BenchSupport.h"
#include "Desktop/Platform/ViewDispatcher.h"
#include "Infrastructure/Git/History/CliHistoryReader.h"
#include "Infrastructure/Git/History/HistoryPageReader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace Orvo;
using Bench::finish;
using Bench::valueOf;

namespace {

constexpr int commits = 100000;

// The benchmark's history, with no commit-graph file (fast-import writes none; one written since is removed).
const Bench::MergedHistory& history()
{
    const Bench::MergedHistory& made = Bench::mergedHistory<commits>();
    const QString objects = made.dir.path() + QStringLiteral("/.git/objects/info/");
    QFile::remove(objects + QStringLiteral("commit-graph"));
    QDir(objects + QStringLiteral("commit-graphs")).removeRecursively();
    return made;
}

const Domain::HistoryFilter allBranches { .text = {}, .allBranches = true, .isSearch = false, .path = {} };

// A root over the shell's workspace with the repository open, and a shown history model.
struct ModelRig {
    Application::Repository root { Application::RepositoryServices { .workspace = Bench::shell().workspace,
                                       .statusBar = std::make_shared<Application::StatusBarState>(),
                                       .dispatcher = std::make_shared<Desktop::ViewDispatcher>() },
        true };
    Application::HistoryModel model { root, Bench::shell().workspace };

    ModelRig()
    {
        model.setIsShown(true);
        root.apply(valueOf(Bench::shell().workspace->openAsync(history().dir.path(), {})));
        settle();
    }

    void settle() const
    {
        while (model.isReading())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }

    void first()
    {
        model.restart(allBranches, false, false);
        settle();
    }

    void more() { finish(model.loadMoreAsync()); }
};

double since(Bench::Clock::time_point start)
{
    return Bench::seconds(Bench::Clock::now() - start) * 1000;
}

// Each iteration lists from the first page to page 800: page 1 is the listing's first read, pages 100 and 800 the
// loads that bring them; the counters are medians over the iterations, with the ratios of pages 100 and 800 to
// page 1 and the median of every further page.
void pagesByModel(benchmark::State& state)
{
    ModelRig rig;
    std::vector<double> first;
    std::vector<double> hundredth;
    std::vector<double> eighthundredth;
    std::vector<double> further;
    for (auto _ : state) {
        Bench::Clock::time_point start = Bench::Clock::now();
        rig.first();
        first.push_back(since(start));
        for (int page = 2; page <= 800; ++page) {
            start = Bench::Clock::now();
            rig.more();
            const double took = since(start);
            further.push_back(took);
            if (page == 100)
                hundredth.push_back(took);
            if (page == 800)
                eighthundredth.push_back(took);
        }
        if (rig.model.page().commits.size() != 80000 || rig.model.page().graph.rows().size() != 80000) {
            state.SkipWithError("unexpected listing");
            break;
        }
    }
    const double one = Bench::median(first);
    state.counters["page1_ms"] = one;
    state.counters["page100_ms"] = Bench::median(hundredth);
    state.counters["page800_ms"] = Bench::median(eighthundredth);
    state.counters["further_page_ms"] = Bench::median(further);
    state.counters["page100_to_page1"] = Bench::median(hundredth) / one;
    state.counters["page800_to_page1"] = Bench::median(eighthundredth) / one;
    state.counters["page800_to_page100"] = Bench::median(eighthundredth) / Bench::median(hundredth);
}

// One raw git log of the whole history with the reader's own arguments, its output thrown away.
QByteArray rawLog(const Bench::MergedHistory& repository)
{
    QByteArray command = "cd '" + repository.dir.path().toUtf8() + "' && git -c core.fsmonitor=false";
    for (const QString& argument :
        Infrastructure::HistoryPageReader::unboundedArguments(repository.head, allBranches.forPage(0, 1)))
        command += " '" + argument.toUtf8() + "'";
    return command + " > /dev/null";
}

// The whole history page by page through the model, against one raw git log of it with the reader's arguments.
void wholeHistoryByPagingAgainstGit(benchmark::State& state)
{
    ModelRig rig;
    const Bench::MergedHistory& repository = history();
    const QByteArray command = rawLog(repository);
    Bench::Pairs pairs;
    for (auto _ : state) {
        pairs.time(
            state, {},
            [&rig] {
                rig.first();
                while (rig.model.page().hasMore)
                    rig.more();
            },
            [&command] {
                if (Bench::runRaw(command) != 0)
                    throw std::runtime_error("git log failed");
            });
        if (rig.model.page().commits.size() < commits) {
            state.SkipWithError("the history was not reached");
            break;
        }
    }
    pairs.report(state, "paging_ms", "git_log_ms");
}

// The same whole history read page by page from the reader alone, without the model, the workspace or the thread
// pool, against the same raw git log: what the kept git and the per-page head check cost by themselves.
void wholeHistoryByReaderAgainstGit(benchmark::State& state)
{
    const Bench::MergedHistory& repository = history();
    const Infrastructure::CliHistoryReader reader(
        std::make_shared<const Infrastructure::GitProcessRunner>(std::make_shared<Infrastructure::GitExecutable>()));
    const QByteArray command = rawLog(repository);
    Bench::Pairs pairs;
    for (auto _ : state) {
        pairs.time(
            state, {},
            [&] {
                const std::shared_ptr<Infrastructure::HistoryPageStream> pages
                    = reader.openPages(repository.dir.path(), repository.head, allBranches.forPage(0, 1));
                while (pages->next({}).hasMore) { }
            },
            [&command] {
                if (Bench::runRaw(command) != 0)
                    throw std::runtime_error("git log failed");
            });
    }
    pairs.report(state, "paging_ms", "git_log_ms");
}

} // namespace

BENCHMARK(wholeHistoryByReaderAgainstGit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(pagesByModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(wholeHistoryByPagingAgainstGit)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

int main(int argc, char** argv)
{
    return Orvo::Bench::runOverShell(argc, argv);
}
