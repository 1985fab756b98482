// The diff presentation on large inputs: building the rows of the largest diff the working diff reader
// hands over (50,000 rows) against the raw "git diff" that produces it, each syntax scanner over 10 MB of text, a
// partial patch of 10,000 chosen rows out of a 50,000-row diff, and the blame rows of 100,000 lines. The raw git runs
// in a session of its own, as Orvo starts git; each reports its CPU time as cpu_ms.
#include "BenchProcess.h"
#include "Domain/Presentation/Blame/BlameRows.h"
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"
#include "Domain/Presentation/Diff/HunkPatch.h"
#include "Domain/Presentation/Syntax/SyntaxScanner.h"
#include "Domain/Status/FileStatus.h"
#include "Infrastructure/Git/Diff/CliFileDiffReader.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

#include <malloc.h>

using namespace Orvo::Domain;
using Orvo::Tests::TestRepository;

namespace {

// A repository whose working file differs from HEAD on every other line, sized so that the working diff
// reader hands over as many rows as it ever does: it reads the whole file as context and stops at 50,000
// content rows, so 33,326 lines with every other one changed give 49,989 rows and the diff's headers.
const TestRepository& changedRepository()
{
    static const TestRepository repository = [] {
        Orvo::Tests::installTestEnvironment();
        TestRepository made;
        QByteArray before;
        QByteArray after;
        for (int line = 0; line < 33326; ++line) {
            const QByteArray text = "    int value" + QByteArray::number(line) + " = compute(\"text\", "
                + QByteArray::number(line) + ");\n";
            before += text;
            after += line % 2 == 0 ? text : "    // " + text;
        }
        made.commitFile("big.cpp", before, "big");
        made.write("big.cpp", after);
        return made;
    }();
    return repository;
}

// The working diff as the product reads it.
const FileDiff& readerDiff()
{
    static const FileDiff diff = [] {
        const Orvo::Infrastructure::CliFileDiffReader reader(Orvo::Tests::processRunner());
        const FileStatus row { .path = GitPath(QByteArray("big.cpp")), .worktree = u'M' };
        FileDiff read = reader.read(changedRepository().root(), row, false, false, {});
        if (read.kind != DiffContentKind::Text || read.lines.isEmpty())
            throw std::runtime_error("the reader did not hand over the whole diff");
        return read;
    }();
    return diff;
}

// The diff command the reader runs, into nothing.
void rawGitDiff(benchmark::State& state)
{
    const QByteArray command = "cd '" + changedRepository().root().toLocal8Bit()
        + "' && git --no-pager -c core.fsmonitor=false -c diff.algorithm=myers -c diff.autoRefreshIndex=false diff"
          " --patch --no-ext-diff --no-textconv --no-color --find-renames --unified=50000 -- big.cpp > /dev/null";
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Orvo::Bench::runRaw(command) != 0)
            state.SkipWithError("git diff failed");
    }
}

// Bytes malloc has handed out and not had back.
double heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

// The rows of the largest diff the reader hands over; the bytes the presentation holds beyond the diff it
// was built from (whose texts it shares), per display line.
void buildRows(benchmark::State& state)
{
    const FileDiff& diff = readerDiff();
    double held = 0;
    qsizetype lines = 0;
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const double before = heapBytes();
        DiffPresentation presentation = DiffPresentationBuilder::build(diff, "big.cpp");
        cpu.pause();
        held = heapBytes() - before;
        lines = presentation.lines.size();
        cpu.resume();
        benchmark::DoNotOptimize(presentation);
    }
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["bytes_per_display_line"] = held / static_cast<double>(lines);
}

void scanTenMegabytes(benchmark::State& state, int language, QString sample)
{
    QStringList lines;
    qsizetype size = 0;
    while (size < 10 * 1024 * 1024) {
        lines.append(sample);
        size += sample.size();
    }
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        SyntaxScanner scanner(language, 0);
        qsizetype spans = 0;
        for (const QString& line : lines)
            spans += scanner.scan(line).size();
        benchmark::DoNotOptimize(spans);
    }
    state.SetBytesProcessed(state.iterations() * size * 2);
}

void partialPatch(benchmark::State& state)
{
    QList<PatchLine> lines;
    QList<int> chosen;
    for (int row = 0; row < 50000; ++row) {
        const int number = row + 1;
        if (row % 5 == 0) {
            chosen.append(row);
            lines.append(PatchLine { .kind = u'+', .text = "+added " + QString::number(row), .newNumber = number });
        } else {
            lines.append(PatchLine {
                .kind = u' ', .text = " same " + QString::number(row), .oldNumber = number, .newNumber = number });
        }
    }
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        QString patch = HunkPatch::forRows(lines, chosen, GitPath::fromText("big.cpp"), PatchAction::Stage);
        benchmark::DoNotOptimize(patch);
    }
}

void blameRows(benchmark::State& state)
{
    FileBlame blame;
    for (int line = 0; line < 100000; ++line) {
        const QString id = QString::number(line % 50).repeated(40).left(40);
        blame.lines.append(BlameLine { .number = line + 1,
            .text = "    if (value) return compute(" + QString::number(line) + ");",
            .commit = BlameCommit { .id = id,
                .author = "Ada",
                .time = QDateTime::fromSecsSinceEpoch(1700000000 + (line % 50) * 86400, Qt::UTC) } });
    }
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        QList<BlameRow> rows = BlameRows::of(blame, "big.cpp", now);
        benchmark::DoNotOptimize(rows);
    }
}

} // namespace

BENCHMARK(rawGitDiff)->Unit(benchmark::kMillisecond);
BENCHMARK(buildRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    scanTenMegabytes, code, SyntaxScanner::code, QString("    var item = new Item<Foo>(\"name\", 42); // note"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanTenMegabytes, script, SyntaxScanner::hashComments, QString("    value = call('x', 1.5)  # note"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanTenMegabytes, json, SyntaxScanner::json, QString("  \"key\": [true, null, 12.5, \"text\"],"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanTenMegabytes, markup, SyntaxScanner::markup,
    QString("  <Item Name=\"{Binding Path=Name}\" Size='3'/> <!-- c -->"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(scanTenMegabytes, yaml, SyntaxScanner::yaml, QString("  - name: build step # comment"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(partialPatch)->Unit(benchmark::kMillisecond);
BENCHMARK(blameRows)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
