// The conflict writers, the merge tool and the merge abort stopped at random moments: the cancellation kills git's
// whole process group with SIGKILL, before, inside or after each git run. After every stop the repository reads
// back whole, no lock of ours is left, the live index is either as it was or the proved result, the working file
// is one of the states the write passes through, and an index that could not be proved is kept for review.

#include "Infrastructure/Git/Conflicts/ConflictFaultMerge.h"
#include "Infrastructure/Git/Merge/MergeRepositories.h"

#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"
#include "Support/RoutedWrites.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

const QByteArray faultMarkers = "<<<<<<< HEAD\nmain\n=======\nside\n>>>>>>> side\n";

// Many files, so that every git run reads and writes a sizeable index, and a merge of "side" that changes a third
// of them and conflicts in a.txt.
TestRepository faultRepository()
{
    TestRepository repository;
    for (int file = 0; file < 600; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "base " + QByteArray::number(file) + "\n");
    repository.write(QStringLiteral("a.txt"), "base\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "side" });
    for (int file = 0; file < 600; file += 3)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "side " + QByteArray::number(file) + "\n");
    repository.write(QStringLiteral("a.txt"), "side\n");
    repository.commitAll(QStringLiteral("side"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(QStringLiteral("a.txt"), "main\n", QStringLiteral("main"));
    return repository;
}

bool stillConflicted(const TestRepository& repository)
{
    return !repository.git({ "ls-files", "--unmerged", "--", "a.txt" }).text().isEmpty();
}

// What the repository held when the write started.
struct Before {
    QString head;
    QByteArray index;
    QByteArray working;
};

struct FaultWriter {
    const char* name;
    // Brings the repository to the write's start, after restartMerge.
    std::function<void(const TestRepository&)> prepare;
    std::function<GitWriteRequest(const TestRepository&)> request;
    // Checks the repository after a stopped write and names the state found.
    std::function<std::string(const TestRepository&, const Before&, const GitWriteResult&)> judge;
    // Whether the write took effect, whole, given the live index read first.
    std::function<bool(const TestRepository&, const Before&, const QByteArray& index)> done;
    // The working file is the user's tool's to write: every answer keeps its edits and says so, so what an answer
    // may call unchanged is HEAD and the index alone, and only a tool that returned has done the write.
    bool toolWritesTheFile = false;
};

[[maybe_unused]] void PrintTo(const FaultWriter& writer, std::ostream* out)
{
    *out << writer.name;
}

std::string outcomeName(GitWriteOutcome outcome)
{
    switch (outcome) {
    case GitWriteOutcome::Succeeded: return "succeeded";
    case GitWriteOutcome::Cancelled: return "cancelled";
    case GitWriteOutcome::Rejected: return "rejected";
    case GitWriteOutcome::Uncertain: return "uncertain";
    default: return "other";
    }
}

// The live index and the working file as they were: a write that did not succeed changed nothing of the user's.
void expectUnchanged(const TestRepository& repository, const Before& before)
{
    EXPECT_EQ(liveIndex(repository), before.index);
    EXPECT_EQ(conflictedFile(repository), before.working);
}

QString faultSha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper());
}

const GitPath faultPath = GitPath::fromText(QStringLiteral("a.txt"));

bool sideTaken(const TestRepository& repository, const Before&, const QByteArray&)
{
    return !stillConflicted(repository) && repository.git({ "show", ":a.txt" }).standardOutput == "side\n"
        && conflictedFile(repository) == "side\n";
}

bool blockTaken(const TestRepository& repository, const Before& before, const QByteArray& index)
{
    return index == before.index && conflictedFile(repository) == "side\n";
}

bool reopened(const TestRepository& repository, const Before&, const QByteArray&)
{
    return stillConflicted(repository) && conflictedFile(repository).startsWith("<<<<<<< ");
}

bool toolRan(const TestRepository& repository, const Before& before, const QByteArray& index)
{
    return index == before.index && conflictedFile(repository) == "merged\n";
}

bool aborted(const TestRepository& repository, const Before&, const QByteArray&)
{
    return !QFile::exists(gitFile(repository, QStringLiteral("MERGE_HEAD")))
        && repository.git({ "status", "--porcelain" }).text().isEmpty();
}

std::string judgeSide(const TestRepository& repository, const Before& before, const GitWriteResult& result)
{
    switch (result.outcome) {
    case GitWriteOutcome::Succeeded:
        EXPECT_FALSE(stillConflicted(repository));
        EXPECT_EQ(repository.git({ "show", ":a.txt" }).standardOutput, "side\n");
        EXPECT_EQ(conflictedFile(repository), "side\n");
        break;
    case GitWriteOutcome::Uncertain:
        // Git may have been killed while it wrote the side into the working file, or after: the index is as it
        // was, with every stage of the conflict, and the user's own file is back.
        EXPECT_EQ(liveIndex(repository), before.index);
        EXPECT_TRUE(stillConflicted(repository));
        EXPECT_EQ(conflictedFile(repository), before.working);
        break;
    default: expectUnchanged(repository, before);
    }
    return outcomeName(result.outcome);
}

std::string judgeBlock(const TestRepository& repository, const Before& before, const GitWriteResult& result)
{
    // Only the working file changes, and only whole.
    EXPECT_EQ(liveIndex(repository), before.index);
    const QByteArray expected = result.outcome == GitWriteOutcome::Succeeded ? QByteArray("side\n") : before.working;
    EXPECT_EQ(conflictedFile(repository), expected);
    EXPECT_EQ(repository.git({ "status", "--porcelain", "--untracked-files=all", "--", "a.txt", "a.txt*" }).text(),
        "UU a.txt");
    return outcomeName(result.outcome);
}

std::string judgeReopen(const TestRepository& repository, const Before& before, const GitWriteResult& result)
{
    switch (result.outcome) {
    case GitWriteOutcome::Succeeded:
        EXPECT_TRUE(stillConflicted(repository));
        EXPECT_TRUE(conflictedFile(repository).startsWith("<<<<<<< "));
        break;
    case GitWriteOutcome::Uncertain:
        EXPECT_EQ(liveIndex(repository), before.index);
        // The resolution stays staged whatever git wrote into the working file.
        EXPECT_EQ(repository.git({ "show", ":a.txt" }).standardOutput, "resolved\n");
        break;
    default: expectUnchanged(repository, before);
    }
    return outcomeName(result.outcome);
}

std::string judgeTool(const TestRepository& repository, const Before& before, const GitWriteResult& result)
{
    // The tool never stages anything; its edits of the working file are kept.
    EXPECT_EQ(liveIndex(repository), before.index);
    EXPECT_TRUE(stillConflicted(repository));
    const QByteArray working = conflictedFile(repository);
    // A tool stopped while its shell wrote the file leaves it emptied: that write is the tool's, not ours.
    const bool toolStoppedWriting = working.isEmpty() && result.outcome != GitWriteOutcome::Succeeded;
    EXPECT_TRUE(working == before.working || working == "merged\n" || toolStoppedWriting) << working.toStdString();
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    return outcomeName(result.outcome) + ": " + result.message.toStdString();
}

std::string judgeAbort(const TestRepository& repository, const Before& before, const GitWriteResult& result)
{
    EXPECT_EQ(repository.head(), before.head);
    const QStringList kept = privateIndexes(repository);
    switch (result.outcome) {
    case GitWriteOutcome::Succeeded:
        EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("MERGE_HEAD"))));
        EXPECT_TRUE(repository.git({ "status", "--porcelain" }).text().isEmpty());
        EXPECT_TRUE(kept.isEmpty());
        return result.message == QStringLiteral("Merge abort completed and was verified after interruption.")
            ? "succeeded, verified after interruption"
            : "succeeded";
    case GitWriteOutcome::Uncertain: {
        // The live index is the merge's; what git made of the abort is kept whole for review.
        EXPECT_EQ(liveIndex(repository), before.index);
        if (kept.size() != 1) {
            ADD_FAILURE() << result.toString().toStdString();
            return "uncertain without a recovery index";
        }
        const QString recovery = QDir(repository.gitDir()).filePath(kept.first());
        EXPECT_TRUE(result.details.endsWith("Recovery index: " + recovery)) << result.details.toStdString();
        {
            // The recovery index is a whole index git reads.
            ScopedEnvironment environment;
            environment.set("GIT_INDEX_FILE", QFile::encodeName(recovery));
            EXPECT_EQ(repository.tryGit({ "ls-files", "--stage" }).exitCode, 0);
        }
        return QFile::exists(gitFile(repository, QStringLiteral("MERGE_HEAD"))) ? "uncertain, merge state kept"
                                                                                : "uncertain, merge state gone";
    }
    default: expectUnchanged(repository, before); return outcomeName(result.outcome);
    }
}

class ConflictWriterFault : public testing::TestWithParam<FaultWriter> { };

TEST_P(ConflictWriterFault, LeavesTheRepositoryWholeAndNothingOfTheUsersLost)
{
    const FaultWriter& writer = GetParam();
    const TestRepository repository = faultRepository();
    const StandInPrograms programs;
    makeExecutable(programs.path(QStringLiteral("tool")), "#!/bin/sh\necho merged > \"$1\"\n");
    repository.git({ "config", "merge.guitool", "scripted" });
    repository.git(
        { "config", "mergetool.scripted.cmd", "\"" + programs.path(QStringLiteral("tool")) + "\" \"$MERGED\"" });
    Before before;
    std::optional<GitWriteRequest> request;

    FaultLoop loop { .name = writer.name, .seed = 20261217, .repository = &repository, .kills = 12 };
    loop.prepare = [&](int) {
        restartMerge(repository);
        writer.prepare(repository);
        before = Before {
            .head = repository.head(), .index = liveIndex(repository), .working = conflictedFile(repository)
        };
        request = writer.request(repository);
    };
    loop.request = [&](const CancellationToken& token) { return execute(*request, token); };
    loop.check = [&](const GitWriteResult& result) {
        // Read before any git command that refreshes the index.
        const QByteArray index = liveIndex(repository);
        const bool unchanged = repository.head() == before.head && index == before.index
            && (writer.toolWritesTheFile || conflictedFile(repository) == before.working);
        const std::string state = writer.judge(repository, before, result);
        const bool returned = !writer.toolWritesTheFile || result.outcome == GitWriteOutcome::Succeeded;
        const WriteEffect effect = returned && writer.done(repository, before, index) ? WriteEffect::Done
            : unchanged                                                               ? WriteEffect::Unchanged
                                                                                      : WriteEffect::Between;
        // A private index stays only as the recovery index an Uncertain result names, kept for the user to review;
        // every other one, and every lock file of ours, is gone.
        for (const QString& name : privateIndexes(repository)) {
            if (result.outcome == GitWriteOutcome::Uncertain && result.details.contains(name))
                QFile::remove(QDir(repository.gitDir()).filePath(name));
        }
        return FaultFinding { effect, state };
    };
    loop.run();
}

INSTANTIATE_TEST_SUITE_P(Writers, ConflictWriterFault,
    testing::Values(FaultWriter { "TakeTheirs",
                        // The user's hand edit of the conflicted file, which only the working file holds.
                        [](const TestRepository& repository) {
                            repository.write(QStringLiteral("a.txt"), "edited by hand\n" + faultMarkers);
                        },
                        [](const TestRepository& repository) {
                            return GitWriteRequest(
                                ConflictSideRequest { .common = { .expected = plannedOn(repository) },
                                    .path = faultPath,
                                    .side = ConflictChoice::Theirs });
                        },
                        judgeSide, sideTaken },
        FaultWriter { "TakeBlock", [](const TestRepository&) {},
            [](const TestRepository& repository) {
                return GitWriteRequest(ConflictBlockRequest { .common = { .expected = plannedOn(repository) },
                    .path = faultPath,
                    .block = 0,
                    .choice = ConflictChoice::Theirs,
                    .contentHash = faultSha256(conflictedFile(repository)) });
            },
            judgeBlock, blockTaken },
        FaultWriter { "Reopen",
            [](const TestRepository& repository) {
                repository.write(QStringLiteral("a.txt"), "resolved\n");
                repository.git({ "add", "a.txt" });
            },
            [](const TestRepository& repository) {
                return GitWriteRequest(
                    ReopenConflictRequest { .common = { .expected = plannedOn(repository) }, .path = faultPath });
            },
            judgeReopen, reopened },
        FaultWriter { "MergeTool", [](const TestRepository&) {},
            [](const TestRepository& repository) {
                return GitWriteRequest(MergeToolRequest {
                    .common = { .expected = plannedOn(repository) }, .path = faultPath, .editor = false });
            },
            judgeTool, toolRan, true },
        FaultWriter { "MergeAbort", [](const TestRepository&) {},
            [](const TestRepository& repository) {
                return GitWriteRequest(MergeAbortRequest { .common = { .expected = plannedOn(repository) } });
            },
            judgeAbort, aborted }),
    CaseName());

} // namespace
