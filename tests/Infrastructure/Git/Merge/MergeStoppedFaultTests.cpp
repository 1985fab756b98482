// A merge whose git writes part of the merged files into the working tree and then dies (killed by a signal, or
// exiting with an error) before it records anything, played by a stand-in git: the merge began on a clean working
// tree, so what git wrote is put back and the answer says nothing changed, naming what was put back; where that cannot
// be done, the answer is for review and names what is left. Never "nothing changed" while the working files differ
// from before. A git killed before it wrote anything is answered as interrupted, never as a refusal.

#include "MergeRepositories.h"

#include "Support/GitRunners.h"
#include "Support/StandInPrograms.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// main and feature both from "base" (src/f0 … f99); feature changes every src file and adds new/n0 … n9, main adds
// m.txt.
TestRepository wideMerge()
{
    TestRepository repository;
    for (int file = 0; file < 100; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "base " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "feature" });
    for (int file = 0; file < 100; ++file)
        repository.write(QStringLiteral("src/f%1.txt").arg(file), "feature " + QByteArray::number(file) + "\n");
    for (int file = 0; file < 10; ++file)
        repository.write(QStringLiteral("new/n%1.txt").arg(file), "new " + QByteArray::number(file) + "\n");
    repository.commitAll(QStringLiteral("feature work"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(QStringLiteral("m.txt"), "main\n", QStringLiteral("main work"));
    return repository;
}

struct StoppedMerge {
    std::string name;
    QByteArray ending;
    GitWriteOutcome outcome;
    QString message;
    // For review: what the file left (new/n1.txt) holds.
    QByteArray left;
};

void PrintTo(const StoppedMerge& test, std::ostream* out)
{
    *out << test.name;
}

class MergeStoppedFault : public testing::TestWithParam<StoppedMerge> { };

TEST_P(MergeStoppedFault, FilesWrittenBeforeGitDiedArePutBackOrNamed)
{
    const StoppedMerge& test = GetParam();
    const TestRepository repository = wideMerge();
    const QString before = repository.head();
    const QByteArray index = liveIndex(repository);
    const StandInPrograms programs;
    // Asked to merge: writes the feature's src files, begins one of its new files, then ends as the case says.
    const auto git = programs.script(QStringLiteral("git"),
        "real='" + QFile::encodeName(realGit())
            + "'\n"
              "case \" $* \" in *\" merge \"*\" --commit \"*)\n"
              "  \"$real\" restore --source=feature --worktree -- src || exit 3\n"
              "  mkdir -p new && printf 'ne' > new/n0.txt\n"
            + test.ending + ";;\nesac\nexec \"$real\" \"$@\"\n");

    const GitWriteResult result = execute(mergeFeature(repository), {}, processRunner(git));

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("MERGE_HEAD"))));
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
    const QString status = repository.git({ "status", "--porcelain", "--untracked-files=all" }).text();
    // Every ending had files git wrote put back, and the answer names them.
    EXPECT_TRUE(result.details.contains(QStringLiteral("Working files put back as they were:\nsrc/f0.txt\n")))
        << result.details.toStdString();
    if (test.outcome == GitWriteOutcome::Uncertain) {
        // A file no commit has stays, and the answer names it; git never merged into the private index, so there
        // is no index to recover.
        EXPECT_EQ(repository.read(QStringLiteral("new/n1.txt")), test.left);
        // What git wrote is named as put back: the src files in git's order (the first 20), then the begun one.
        QStringList written;
        for (int file = 0; file < 100; ++file)
            written << QStringLiteral("src/f%1.txt").arg(file);
        written.sort();
        EXPECT_EQ(result.details,
            "Working files the merge left changed:\nnew/n1.txt\nWorking files put back as they were:\n"
                + written.mid(0, 20).join(u'\n') + QStringLiteral("\n\u2026 and 81 more"));
        EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    } else {
        EXPECT_EQ(status, "");
        EXPECT_EQ(repository.read(QStringLiteral("src/f7.txt")), "base 7\n");
        EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    }
    EXPECT_TRUE(readsBackWhole(repository));
}

const QString rejected = QStringLiteral("Merge was rejected. The branch and working tree are unchanged.");
const QString stopped = QStringLiteral("Merge stopped; verification found the branch and working tree unchanged.");
const QString review
    = QStringLiteral("Merge stopped with changes that need review. Check HEAD and the working tree before continuing.");

INSTANTIATE_TEST_SUITE_P(Endings, MergeStoppedFault,
    testing::Values(StoppedMerge { "Killed", "kill -9 0\n", GitWriteOutcome::Cancelled, stopped, {} },
        StoppedMerge {
            "Failed", "echo 'error: unable to write' >&2; exit 1\n", GitWriteOutcome::Rejected, rejected, {} },
        StoppedMerge { "KilledLeavingAForeignFile", "printf 'not from any commit' > new/n1.txt\nkill -9 0\n",
            GitWriteOutcome::Uncertain, review, "not from any commit" }),
    [](const testing::TestParamInfo<StoppedMerge>& info) { return info.param.name; });

// A git killed from elsewhere at one of the merge's commands, before anything was written: neither a refusal nor a
// missing commit, but the interrupted answer.
struct KilledMergeStep {
    std::string name;
    // The shell case pattern of the command that is killed.
    QByteArray command;
    QString message;
};

void PrintTo(const KilledMergeStep& test, std::ostream* out)
{
    *out << test.name;
}

class KilledMergeStepFault : public testing::TestWithParam<KilledMergeStep> { };

TEST_P(KilledMergeStepFault, IsAnsweredAsInterrupted)
{
    const KilledMergeStep& test = GetParam();
    const TestRepository repository = mergeRepository(Divergence::Diverged);
    const QString before = repository.head();
    const QByteArray index = liveIndex(repository);
    const StandInPrograms programs;
    const auto git = programs.script(QStringLiteral("git"),
        "case \" $* \" in " + test.command + ") kill -9 $$;; esac\nexec '" + QFile::encodeName(realGit())
            + "' \"$@\"\n");

    const GitWriteResult result = execute(mergeFeature(repository), {}, processRunner(git));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(repository.head(), before);
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_EQ(repository.git({ "status", "--porcelain" }).text(), "");
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledMergeStepFault,
    testing::Values(KilledMergeStep { "PreCheck", "*\" merge-base --is-ancestor \"*",
                        QStringLiteral("The operation was interrupted. Review the refreshed repository before trying "
                                       "again.") },
        KilledMergeStep { "MergeBeforeWriting", "*\" merge \"*\" --commit \"*", stopped }),
    [](const testing::TestParamInfo<KilledMergeStep>& info) { return info.param.name; });

} // namespace
