// Blame of a 20,000-line file whose lines come from 20 commits, through the blame reader (configuration read,
// git run and porcelain parse) against the raw "git blame --porcelain" of the same file, started in a session of its
// own as Orvo starts git. Both report their CPU time as cpu_ms.
#include "BenchProcess.h"
#include "Infrastructure/Git/History/BlameReader.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;

namespace {

constexpr int lines = 20000;
constexpr int commits = 20;

// A file rewritten in 20 commits, each changing every 20th line from a different offset.
struct BlamedFile {
    QTemporaryDir dir { QDir::tempPath() + QStringLiteral("/orvo-bench-blame-XXXXXX") };

    BlamedFile()
    {
        Orvo::Tests::installTestEnvironment();
        const QString root = dir.path();
        Orvo::Tests::TestRepository::runGit(root, { "init", "-q", "-b", "main" });
        QList<QByteArray> text;
        for (int line = 0; line < lines; ++line)
            text += "line " + QByteArray::number(line) + " of the original text";
        for (int commit = 0; commit < commits; ++commit) {
            for (int line = commit; line < lines; line += commits)
                text[line] = "line " + QByteArray::number(line) + " changed in commit " + QByteArray::number(commit);
            QFile file(root + "/blamed.txt");
            if (!file.open(QIODevice::WriteOnly))
                throw std::runtime_error("cannot write the file");
            file.write(text.join('\n') + '\n');
            file.close();
            Orvo::Tests::TestRepository::runGit(root, { "add", "blamed.txt" });
            Orvo::Tests::TestRepository::runGit(root, { "commit", "-q", "-m", "Change " + QString::number(commit) });
        }
    }
};

const BlamedFile& blamed()
{
    static const BlamedFile shared;
    return shared;
}

void blameReader(benchmark::State& state)
{
    const QString root = blamed().dir.path();
    const BlameReader reader(PresetGitRunner(Orvo::Tests::processRunner(), LocalGitPreset::fsmonitorOff()));
    qsizetype count = 0;
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state)
        count = reader.readBlame(root, std::nullopt, "blamed.txt", {}, CancellationToken::none()).lines.size();
    if (count != lines)
        state.SkipWithError("wrong line count");
}

void rawBlame(benchmark::State& state)
{
    const QByteArray command
        = "cd '" + blamed().dir.path().toLocal8Bit() + "' && git blame --porcelain -- blamed.txt | cat > /dev/null";
    Orvo::Bench::CpuTime cpu(state);
    for (auto _ : state) {
        if (Orvo::Bench::runRaw(command) != 0)
            state.SkipWithError("git blame failed");
    }
}

} // namespace

BENCHMARK(rawBlame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(blameReader)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
