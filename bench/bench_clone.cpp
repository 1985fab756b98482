// A clone of a plain-path remote with 1,000 files and five LFS files of 1 MB: the clone operation (clone without
// smudging, LFS check and pull, probe) against raw "git clone" followed by "git lfs pull", each started in a session of
// its own as Orvo starts git. Both report their CPU time as cpu_ms.

#include "Infrastructure/Git/Catalog/GitCloneOperation.h"

#include "BenchProcess.h"
#include "Infrastructure/Git/Sync/TransferRepositories.h"
#include "Support/Files.h"
#include "Support/ScopedEnvironment.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

using namespace Orvo;

struct Source {
    Source()
    {
        Tests::installTestEnvironment();
        for (int file = 0; file < 1000; ++file)
            remote.author.write(u"src/f%1.txt"_s.arg(file), "file " + QByteArray::number(file) + '\n');
        QList<QByteArray> contents;
        for (int n = 0; n < 5; ++n)
            contents.append(Tests::lfsContent(n, 1024 * 1024));
        remote.publish(contents);
        // Git LFS set up for the user, as its installer does.
        Tests::writeFile(global,
            Tests::bytesOf(QDir::home().filePath(u".gitconfig"_s))
                + "[filter \"lfs\"]\n\tprocess = git-lfs filter-process\n\trequired = true\n"
                  "\tclean = git-lfs clean -- %f\n\tsmudge = git-lfs smudge -- %f\n");
        environment.set("GIT_CONFIG_GLOBAL", QFile::encodeName(global));
    }

    Tests::LfsRemote remote;
    QTemporaryDir folder;
    QString global = folder.filePath(u"global"_s);
    Tests::ScopedEnvironment environment;
};

void cloneOperation(benchmark::State& state)
{
    const Source source;
    const auto runner = Tests::processRunner();
    const Infrastructure::GitCloneOperation operation(
        runner, std::make_shared<Infrastructure::GitRepositoryProbe>(runner), nullptr, std::nullopt);
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const QTemporaryDir target;
        const auto result = operation.clone(
            Domain::CloneRequest { .cloneUrl = source.remote.bare.root(), .targetFolder = target.filePath(u"c"_s) },
            {});
        if (!result.succeeded)
            state.SkipWithError(result.message.toStdString().c_str());
    }
}
BENCHMARK(cloneOperation)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

void rawCloneAndLfsPull(benchmark::State& state)
{
    const Source source;
    Bench::CpuTime cpu(state);
    for (auto _ : state) {
        const QTemporaryDir target;
        Tests::TestRepository::runGit(target.path(), { u"clone"_s, u"--quiet"_s, source.remote.bare.root(), u"c"_s });
        const auto pulled = Tests::TestRepository::runGit(target.filePath(u"c"_s), { u"lfs"_s, u"pull"_s });
        if (pulled.exitCode != 0)
            state.SkipWithError("git lfs pull failed");
    }
}
BENCHMARK(rawCloneAndLfsPull)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);

} // namespace

BENCHMARK_MAIN();
