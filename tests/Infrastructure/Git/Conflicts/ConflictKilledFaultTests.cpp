// The merge tool and the reopening of a conflict killed from outside, as another program's SIGKILL would: git's
// whole process group, or only the tool's own process, at moments spread over the step. An answer that says nothing
// changed (Rejected, Cancelled) is given only when a fresh read finds the live index and the working file as they
// were; no lock and no index copy of ours is left, and the live index is never locked while the tool is open.

#include "Infrastructure/Git/Conflicts/ConflictFaultMerge.h"
#include "Infrastructure/Git/Merge/MergeRepositories.h"

#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"
#include "Support/RecordedGroupKill.h"
#include "Support/RoutedWrites.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <signal.h>
#include <thread>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

const GitPath killedPath = GitPath::fromText(QStringLiteral("a.txt"));

// Many files, so that every git run reads and writes a sizeable index, and a merge of "side" that conflicts in a.txt.
TestRepository killedRepository()
{
    TestRepository repository;
    for (int file = 0; file < 2000; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "base " + QByteArray::number(file) + "\n");
    repository.write(QStringLiteral("a.txt"), "base\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "side" });
    repository.write(QStringLiteral("a.txt"), "side\n");
    repository.commitAll(QStringLiteral("side"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(QStringLiteral("a.txt"), "main\n", QStringLiteral("main"));
    return repository;
}

// A git that records its process group (its own id: the runner makes it the group's leader) in "<word>.pid" when
// one of its arguments is the word, then runs the real git.
std::shared_ptr<GitExecutable> recordingGit(const StandInPrograms& programs, const QByteArray& word)
{
    return programs.script(QStringLiteral("git"),
        "dir=$(dirname \"$0\")\n"
        "for argument in \"$@\"; do\n"
        "  if [ \"$argument\" = "
            + word + " ]; then echo $$ > \"$dir/pid.tmp\" && mv \"$dir/pid.tmp\" \"$dir/" + word
            + ".pid\"; break; fi\n"
              "done\n"
              "exec '"
            + realGit().toUtf8() + "' \"$@\"\n");
}

struct KilledStep {
    const char* name;
    unsigned seed;
    // The word of git's arguments whose run is killed: its process group, or the tool's own process.
    QByteArray word;
    bool toolOnly = false;
    // Brings the repository to the write's start, after restartMerge.
    std::function<void(const TestRepository&)> prepare;
    std::function<GitWriteRequest(const TestRepository&)> request;
    // The write took effect, whole.
    std::function<bool(const TestRepository&, const GitWriteResult&)> done;
};

void PrintTo(const KilledStep& step, std::ostream* out)
{
    *out << step.name;
}

// The names in the git directory a write of ours may make: none may be left.
QStringList copiesOfOurs(const TestRepository& repository)
{
    return QDir(repository.gitDir()).entryList({ QStringLiteral("orvo-*") }, QDir::Files | QDir::Hidden);
}

// What git's mergetool leaves in the working tree when it is stopped before it cleans up: its backup and its copies
// of the three sides beside the file, and the temporary files it checks the sides out to.
QStringList mergetoolCopies(const TestRepository& repository)
{
    static const QRegularExpression copy(
        QStringLiteral("^(a_(BACKUP|BASE|LOCAL|REMOTE)_[0-9]+\\.txt|\\.merge_file_.*)$"));
    QStringList found;
    for (const QString& name : QDir(repository.root()).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (copy.match(name).hasMatch())
            found << name;
    }
    return found;
}

class ConflictStepKilledFault : public testing::TestWithParam<KilledStep> { };

TEST_P(ConflictStepKilledFault, SaysNothingChangedOnlyWhenAFreshReadProvesIt)
{
    const KilledStep& step = GetParam();
    const TestRepository repository = killedRepository();
    const StandInPrograms programs;
    // The tool records its own process, says that the index is not locked while it runs, writes its result and
    // lingers a little, as a tool does before it exits.
    const QString lockSeen = programs.path(QStringLiteral("lock-seen"));
    makeExecutable(programs.path(QStringLiteral("tool")),
        "#!/bin/sh\necho $$ > '" + QFile::encodeName(programs.path(QStringLiteral("tool.tmp"))) + "' && mv '"
            + QFile::encodeName(programs.path(QStringLiteral("tool.tmp"))) + "' '"
            + QFile::encodeName(programs.path(QStringLiteral("tool.pid"))) + "'\n[ -e '"
            + QFile::encodeName(gitFile(repository, QStringLiteral("index.lock"))) + "' ] && touch '"
            + QFile::encodeName(lockSeen) + "'\necho merged > \"$1\"\nsleep 0.1\n");
    repository.git({ "config", "merge.guitool", "scripted" });
    repository.git(
        { "config", "mergetool.scripted.cmd", "\"" + programs.path(QStringLiteral("tool")) + "\" \"$MERGED\"" });
    const auto git = recordingGit(programs, step.word);
    QByteArray indexBefore;
    QByteArray fileBefore;
    std::optional<GitWriteRequest> request;

    FaultLoop loop { .name = step.name, .seed = step.seed, .repository = &repository, .kills = 30 };
    if (step.toolOnly) {
        // Only the tool's own process is killed; git's mergetool goes on and answers for it.
        const auto longest = std::make_shared<qint64>(1);
        loop.killFromOutside = [&programs, longest](std::optional<std::chrono::milliseconds> delay) {
            const qint64 tool = programs.waitForNumber(QStringLiteral("tool.pid"), std::chrono::seconds(30));
            QFile::remove(programs.path(QStringLiteral("tool.pid")));
            EXPECT_GT(tool, 0) << "the tool recorded no process id";
            if (tool <= 0 || !delay) {
                *longest = std::max<qint64>(*longest, 100);
                return false;
            }
            std::this_thread::sleep_for(*delay);
            return ::kill(static_cast<pid_t>(tool), SIGKILL) == 0;
        };
        loop.nextWindow = [longest](qint64 window, qint64, bool measuring) {
            return measuring ? std::max(window, *longest) : window;
        };
    } else {
        killRecordedGroup(loop, programs, QString::fromLatin1(step.word + ".pid"));
    }
    loop.prepare = [&](int) {
        QFile::remove(programs.path(QStringLiteral("tool.pid")));
        restartMerge(repository);
        step.prepare(repository);
        indexBefore = liveIndex(repository);
        fileBefore = conflictedFile(repository);
        request = step.request(repository);
    };
    loop.request = [&](const CancellationToken& token) { return execute(*request, token, processRunner(git)); };
    loop.check = [&](const GitWriteResult& result) {
        const QByteArray index = liveIndex(repository);
        const QByteArray file = conflictedFile(repository);
        const bool unchanged = index == indexBefore && file == fileBefore;
        EXPECT_EQ(copiesOfOurs(repository), QStringList()) << result.toString().toStdString();
        // Git's own copies are gone, or the answer names each of them for review.
        for (const QString& copy : mergetoolCopies(repository)) {
            EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << copy.toStdString();
            EXPECT_TRUE(result.message.contains(copy)) << result.toString().toStdString();
        }
        // What the write replaced in the working file is back in it, or lies beside it, named.
        if (!unchanged && result.outcome != GitWriteOutcome::Succeeded && file != fileBefore) {
            const QString kept = repository.path(QStringLiteral(".git/orvo/kept/a.txt"));
            EXPECT_EQ(bytesOf(kept), fileBefore) << result.toString().toStdString();
            EXPECT_TRUE(result.details.contains(kept)) << result.toString().toStdString();
        }
        const WriteEffect effect = step.done(repository, result) ? WriteEffect::Done
            : unchanged                                          ? WriteEffect::Unchanged
                                                                 : WriteEffect::Between;
        std::string state;
        switch (result.outcome) {
        case GitWriteOutcome::Succeeded: state = "succeeded"; break;
        case GitWriteOutcome::Rejected: state = "rejected"; break;
        case GitWriteOutcome::Cancelled: state = "cancelled"; break;
        default: state = unchanged ? "uncertain, nothing changed" : "uncertain, changed";
        }
        return FaultFinding { effect, state };
    };
    loop.run();
    EXPECT_FALSE(QFile::exists(lockSeen)) << "the live index was locked while the tool was open";
}

GitWriteRequest toolRequest(const TestRepository& repository)
{
    return MergeToolRequest { .common = { .expected = plannedOn(repository) }, .path = killedPath, .editor = false };
}

bool toolReturned(const TestRepository& repository, const GitWriteResult& result)
{
    return result.outcome == GitWriteOutcome::Succeeded && conflictedFile(repository) == "merged\n";
}

INSTANTIATE_TEST_SUITE_P(Steps, ConflictStepKilledFault,
    testing::Values(KilledStep { "MergeToolGroupKilled", 20261401, "mergetool", false, [](const TestRepository&) {},
                        toolRequest, toolReturned },
        KilledStep { "MergeToolOnlyTheToolKilled", 20261402, "mergetool", true, [](const TestRepository&) {},
            toolRequest, toolReturned },
        KilledStep { "ReopenCheckoutKilled", 20261403, "checkout", false,
            [](const TestRepository& repository) {
                repository.write(QStringLiteral("a.txt"), "resolved\n");
                repository.git({ "add", "a.txt" });
            },
            [](const TestRepository& repository) {
                return GitWriteRequest(
                    ReopenConflictRequest { .common = { .expected = plannedOn(repository) }, .path = killedPath });
            },
            [](const TestRepository& repository, const GitWriteResult&) {
                return !repository.git({ "ls-files", "--unmerged", "--", "a.txt" }).text().isEmpty()
                    && conflictedFile(repository).startsWith("<<<<<<< ");
            } }),
    CaseName());

} // namespace
