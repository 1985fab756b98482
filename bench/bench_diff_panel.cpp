// Selecting a changed file in the file status page's diff panel until the window has drawn the first frame of its
// diff, against the raw "git diff" of the same file: over the working diff of a real repository (the diff read
// through the status model, its presentation built in the background and drawn by the diff view, in software,
// offscreen, 1180 x 760). Two files: one change of 49,990 added lines, the longest diff the reader shows whole (a
// diff past 50,000 rows is withheld), and a 100,000-line file changed in four places, whose diff past that limit is
// shown as its notice. Between iterations, untimed, the selection goes to another file and back to none. Reported:
// the medians of both sides' wall and CPU times and their ratios.
#include "BenchProcess.h"
#include "BenchSupport.h"
#include "BenchWindow.h"
#include "Desktop/Views/ViewRig.h"
#include "Domain/Presentation/Text/DiffMessages.h"
#include "ViewModels/Diff/WorkingDiffViewModel.h"
#include "ViewModels/Shell/ShellRig.h"
#include "ViewModels/Status/FileStatusViewModel.h"
#include "ViewModels/Status/StatusList.h"

#include <benchmark/benchmark.h>

#include <QQuickItem>

#include <QtQml/qqmlextensionplugin.h>

#include <memory>
#include <stdexcept>

Q_IMPORT_QML_PLUGIN(OrvoPlugin)

using namespace Orvo;
using Bench::awaitFrame;
using Bench::require;

namespace {

const QString added = QStringLiteral("added.txt");
const QString hundred = QStringLiteral("hundred.txt");
const QString other = QStringLiteral("other.txt");

const Tests::TestRepository& repository()
{
    static const std::unique_ptr<Tests::TestRepository> made = [] {
        auto folder = std::make_unique<Tests::TestRepository>();
        QByteArray longText;
        for (int line = 1; line <= 100000; ++line)
            longText += "line " + QByteArray::number(line) + " of a long file with some ordinary text\n";
        folder->commitFile(added, "first line\n", QStringLiteral("Added"));
        folder->commitFile(hundred, longText, QStringLiteral("Hundred"));
        folder->commitFile(other, "one\n", QStringLiteral("Other"));
        QByteArray content = "first line\n";
        for (int line = 1; line <= 49990; ++line)
            content += "added line " + QByteArray::number(line) + " with some ordinary text after it\n";
        folder->write(added, content);
        for (const int line : { 10, 30000, 60000, 99990 }) {
            const QByteArray was = "line " + QByteArray::number(line) + " of a long file";
            longText.replace(was, "changed " + was);
        }
        folder->write(hundred, longText);
        folder->write(other, "two\n");
        return folder;
    }();
    return *made;
}

std::optional<ViewModels::StatusRow> rowOf(const ViewModels::FileStatusViewModel& lists, const QString& path)
{
    for (const ViewModels::StatusRow& row : lists.unstagedFiles()->rows())
        if (row.pathText() == path)
            return row;
    return std::nullopt;
}

void selectionToFirstFrame(benchmark::State& state, const QString& path)
{
    Bench::skipOnFailure(state, [&path](benchmark::State& state) {
        const Tests::TestRepository& folder = repository();
        Tests::HeadlessShell shell;
        shell.open(folder.root());
        require(shell.repository().hasRepository(), "the repository did not open");
        ViewModels::FileStatusViewModel& lists = *shell.current.fileStatus;
        ViewModels::WorkingDiffViewModel& working = *shell.current.workingDiff;
        Tests::ViewRig panel(QStringLiteral("FileDiffPanel"),
            { { QStringLiteral("fileStatus"), QVariant::fromValue(&lists) },
                { QStringLiteral("workingDiff"), QVariant::fromValue(&working) },
                { QStringLiteral("layout"), QVariant::fromValue(&shell.workbench.layout()) } },
            QSize(1180, 760));
        const std::optional<ViewModels::StatusRow> row = rowOf(lists, path);
        const std::optional<ViewModels::StatusRow> elsewhere = rowOf(lists, other);
        require(row.has_value() && elsewhere.has_value(), "the changed files are not listed");
        const auto shown = [&](const QString& shownPath) {
            const Domain::DiffDocument& document = working.diff()->document();
            return !working.diff()->isBusy() && document.presentation.source
                && document.presentation.source->path == shownPath
                && document.message != Domain::DiffMessages::workingTree().loading;
        };
        const QByteArray raw = "cd '" + folder.root().toLocal8Bit()
            + "' && git --no-pager -c core.fsmonitor=false diff --patch --no-ext-diff --no-textconv --no-color "
              "--unified=50000 -- '"
            + path.toLocal8Bit() + "' > /dev/null";
        Bench::Pairs pairs;
        qsizetype lines = 0;
        for (auto _ : state)
            pairs.time(
                state,
                [&] {
                    // Another file's diff, then none: the timed selection starts from the empty panel.
                    lists.selection()->setSelectedUnstaged(elsewhere);
                    require(Tests::runUntil([&] { return shown(other); }), "the other diff was not shown");
                    lists.selection()->clear();
                    awaitFrame(panel.window());
                },
                [&] {
                    lists.selection()->setSelectedUnstaged(row);
                    require(Tests::runUntil([&] { return shown(path); }), "the diff was not shown");
                    awaitFrame(panel.window());
                    lines = working.diff()->document().lines().size();
                },
                [&] {
                    if (Bench::runRaw(raw) != 0)
                        throw std::runtime_error("git diff failed");
                });
        pairs.report(state, "panel_ms", "raw_ms");
        state.counters["lines"] = static_cast<double>(lines);
    });
}

void longestShownDiff(benchmark::State& state)
{
    selectionToFirstFrame(state, added);
}

void hundredThousandLineFile(benchmark::State& state)
{
    selectionToFirstFrame(state, hundred);
}

} // namespace

BENCHMARK(longestShownDiff)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(hundredThousandLineFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    return Bench::runWindowBenchmarks(argc, argv);
}
