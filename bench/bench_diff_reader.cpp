// A working diff of 49,990 added lines (just inside the reader's row limit) shown through the diff pane's reader
// (the workspace's guarded read, the parse and the background build of the rows) against the raw "git diff" of the
// same change, started in a session of its own as Orvo starts git; and a refresh of that shown diff when nothing
// changed, which costs one read and no build. Each reports its CPU time as cpu_ms.
#include "Application/Live/BackgroundDiffBuilder.h"
#include "Application/Live/DiffReader.h"
#include "Application/Workspace/RepositoryWorkspace.h"
#include "BenchSupport.h"
#include "Desktop/Composition/ShellServices.h"
#include "Domain/Presentation/Text/DiffMessages.h"
#include "Support/TaskWaiting.h"
#include "Support/TestRepository.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace Orvo;
using Bench::finish;
using Bench::shell;

namespace {

// Counts the builds the reader asks for in front of the application's builder.
class CountedBuilder final : public Application::IDiffPresentationBuilder {
public:
    QCoro::Task<Domain::DiffPresentation> buildAsync(
        Domain::FileDiff diff, QString path, Domain::CancellationToken token) override
    {
        ++builds;
        return real.buildAsync(std::move(diff), std::move(path), std::move(token));
    }

    Application::BackgroundDiffBuilder real;
    int builds = 0;
};

QCoro::Task<> openedAsync(QString root)
{
    QCoro::Task<std::shared_ptr<const Domain::RepositorySnapshot>> opening = shell().workspace->openAsync(root, {});
    if (!co_await std::move(opening))
        throw std::runtime_error("the repository did not open");
}

const Tests::TestRepository& changed()
{
    static const std::unique_ptr<Tests::TestRepository> repository = [] {
        auto made = std::make_unique<Tests::TestRepository>();
        made->commitFile("file.txt", "first line\n", "first");
        QByteArray content = "first line\n";
        for (int line = 1; line <= 49990; ++line)
            content += "added line " + QByteArray::number(line) + " with some ordinary text after it\n";
        made->write("file.txt", content);
        finish(openedAsync(made->root()));
        return made;
    }();
    return *repository;
}

Application::DiffReader::Read fileRead()
{
    const Domain::FileStatus row { .path = Domain::GitPath(QByteArray("file.txt")), .worktree = u'M' };
    return [row](bool preview, Domain::CancellationToken token) {
        return shell().workspace->readDiffAsync(row, false, preview, std::move(token));
    };
}

const Domain::DiffSource source { .path = QStringLiteral("file.txt"), .version = QString() };

void readerFullRead(benchmark::State& state)
{
    changed();
    auto builder = std::make_shared<CountedBuilder>();
    Application::DiffReader reader(builder, Domain::DiffMessages::workingTree());
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        finish(reader.startAsync(source, fileRead()));
        if (reader.document().lines().isEmpty())
            state.SkipWithError("the diff was not shown");
    }
    state.counters["rows"] = static_cast<double>(reader.document().lines().size());
}

void readerUnchangedRefresh(benchmark::State& state)
{
    changed();
    auto builder = std::make_shared<CountedBuilder>();
    Application::DiffReader reader(builder, Domain::DiffMessages::workingTree());
    finish(reader.startAsync(source, fileRead()));
    builder->builds = 0;
    Bench::CpuTime cpu(state);
    for (auto _ : state)
        finish(reader.refreshAsync(source, fileRead()));
    state.counters["builds"] = static_cast<double>(builder->builds);
}

void rawGitDiff(benchmark::State& state)
{
    const QByteArray command = "cd '" + changed().root().toLocal8Bit()
        + "' && git --no-pager -c core.fsmonitor=false -c diff.algorithm=myers -c diff.autoRefreshIndex=false diff"
          " --patch --no-ext-diff --no-textconv --no-color --find-renames --unified=50000 -- file.txt > /dev/null";
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Bench::runRaw(command) != 0)
            state.SkipWithError("git diff failed");
    }
}

} // namespace

BENCHMARK(rawGitDiff)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(readerFullRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(readerUnchangedRefresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv)
{
    return Orvo::Bench::runOverShell(argc, argv);
}
