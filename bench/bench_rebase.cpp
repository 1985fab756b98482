// Rewriting 500 commits through the write router (validation, write state, the plan check, the plan folder with the
// todo and message files, git's interactive rebase driven by the prepared todo, the verification by a fresh read
// and the removal of the plan folder) against raw "git rebase -i" with the same todo and message files + "git
// status". Both sides reword every 50th commit and pick the others. The branch is put back after each iteration. The
// raw git runs in a session of its own, as Orvo starts git; both sides report their CPU time as cpu_ms.
#include "BenchProcess.h"
#include "Domain/Rebase/RewriteTodo.h"
#include "Domain/Writes/GitWriteRequest.h"
#include "Domain/Writes/GitWriteResult.h"
#include "Infrastructure/Git/Status/CliRepositoryReader.h"
#include "Infrastructure/Git/Write/GitWriteRouter.h"
#include "Support/GitRunners.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using Orvo::Tests::processRunner;
using Orvo::Tests::ScopedEnvironment;
using Orvo::Tests::TestRepository;

namespace {

constexpr int commitCount = 500;

// A repository with a base commit and 500 commits on main after it, made in one fast-import.
struct History {
    TestRepository repository;
    QString base;
    QString head;
    QList<RewriteStep> steps;
};

const History& history()
{
    static const History made = [] {
        Orvo::Tests::installTestEnvironment();
        History result;
        QByteArray stream;
        for (int i = 0; i <= commitCount; ++i) {
            const QByteArray content = "line " + QByteArray::number(i) + "\n";
            const QByteArray message = i == 0 ? "base\n" : "commit " + QByteArray::number(i) + "\n\nbody\n";
            stream += "commit refs/heads/main\nmark :" + QByteArray::number(i + 1)
                + "\ncommitter Test Committer <committer@example.com> 1704164645 +0000\ndata "
                + QByteArray::number(message.size()) + "\n" + message;
            if (i > 0)
                stream += "from :" + QByteArray::number(i) + "\n";
            stream += "M 100644 inline f" + QByteArray::number(i % 50) + ".txt\ndata "
                + QByteArray::number(content.size()) + "\n" + content + "\n";
        }
        result.repository.git({ "fast-import", "--quiet" }, stream);
        result.repository.git({ "reset", "-q", "--hard", "main" });
        result.head = result.repository.head();
        const QStringList commits
            = result.repository.git({ "rev-list", "--reverse", "HEAD" }).text().split(u'\n', Qt::SkipEmptyParts);
        result.base = commits.first();
        for (int i = 1; i < commits.size(); ++i) {
            const QString message = QStringLiteral("commit %1\n\nbody\n").arg(i);
            const bool reword = i % 50 == 0;
            result.steps << RewriteStep { .id = commits.at(i),
                .subject = QStringLiteral("commit %1").arg(i),
                .original = message,
                .action = reword ? RewriteAction::Reword : RewriteAction::Pick,
                .message = reword ? QStringLiteral("reworded %1\n").arg(i) : message };
        }
        return result;
    }();
    return made;
}

void putBack(const History& made)
{
    TestRepository::runGit(made.repository.root(), { "rebase", "--abort" });
    made.repository.git({ "reset", "-q", "--hard", made.head });
}

void BM_RewriteThroughTheRouter(benchmark::State& state)
{
    const History& made = history();
    const auto runner = processRunner();
    const GitWriteRouter router(runner);
    CliRepositoryReader reader(runner);
    {
        Orvo::Bench::CpuTime cpu(state);
        for (auto _ : state) {
            cpu.pause();
            putBack(made);
            auto before = std::make_shared<const RepositorySnapshot>(reader.read(made.repository.root(), {}));
            cpu.resume();
            const GitWriteResult rewritten = router.execute(
                RewriteRequest { .common = { .expected = before }, .base = made.base, .steps = made.steps }, {});
            if (rewritten.outcome != GitWriteOutcome::Succeeded) {
                state.SkipWithError(rewritten.toString().toUtf8().constData());
                break;
            }
        }
    }
    putBack(made);
}
BENCHMARK(BM_RewriteThroughTheRouter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_RawGitRebaseInteractiveAndStatus(benchmark::State& state)
{
    const History& made = history();
    // The same todo and message files, kept outside the repository.
    QTemporaryDir folder;
    const RewriteScript script = RewriteTodo::forPlan(made.steps, folder.path());
    for (qsizetype i = 0; i < script.messages.size(); ++i) {
        QFile file(QDir(folder.path()).filePath(QString::number(i + 1) + QStringLiteral(".txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write(script.messages.at(i).toUtf8());
    }
    const QString todo = QDir(folder.path()).filePath(QStringLiteral("todo"));
    QFile todoFile(todo);
    if (todoFile.open(QIODevice::WriteOnly))
        todoFile.write(script.todo.toUtf8());
    todoFile.close();
    ScopedEnvironment environment;
    environment.set("GIT_EDITOR", ":");
    environment.set("GIT_SEQUENCE_EDITOR", RewriteTodo::editor(todo).toUtf8());
    {
        Orvo::Bench::CpuTime cpu(state);
        for (auto _ : state) {
            cpu.pause();
            putBack(made);
            cpu.resume();
            const auto rebased = TestRepository::runGit(
                made.repository.root(), { "rebase", "--interactive", "--no-autosquash", "--no-autostash", made.base });
            const auto status
                = TestRepository::runGit(made.repository.root(), { "status", "--porcelain=v2", "--branch" });
            if (rebased.exitCode != 0 || status.exitCode != 0) {
                state.SkipWithError(("git rebase failed: " + rebased.standardError).constData());
                break;
            }
        }
    }
    putBack(made);
}
BENCHMARK(BM_RawGitRebaseInteractiveAndStatus)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();
