// The user's own edits of a conflicted or resolved file, which only the working file holds, against the writes that
// replace that file: a whole side taken over a conflicted file edited by hand, and a resolved file edited afterwards
// and put back into conflict. Real merges through the router.

#include "Support/CaseNames.h"
#include "Support/RoutedWrites.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

const GitPath aPath = GitPath::fromText(QStringLiteral("a.txt"));

// A merge of "side" into "main" stopped on a.txt, whose two conflict blocks are far enough apart to stay two.
TestRepository twoBlockConflict(const QString& conflictStyle)
{
    TestRepository repository;
    if (!conflictStyle.isEmpty())
        repository.git({ "config", "merge.conflictStyle", conflictStyle });
    repository.write(QStringLiteral("a.txt"), "one\ntwo\nthree\nfour\nfive\nsix\nseven\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "side" });
    repository.commitFile(
        QStringLiteral("a.txt"), "one\nTWO side\nthree\nfour\nfive\nSIX side\nseven\n", QStringLiteral("side"));
    repository.git({ "switch", "--quiet", "main" });
    repository.commitFile(
        QStringLiteral("a.txt"), "one\nTWO main\nthree\nfour\nfive\nSIX main\nseven\n", QStringLiteral("main"));
    repository.tryGit({ "merge", "side" });
    return repository;
}

QString keptPath(const TestRepository& repository)
{
    return repository.path(QStringLiteral(".git/orvo/kept/a.txt"));
}

// The conflicted file with its first block taken by hand (the user kept "main"'s line), the second left.
QByteArray firstBlockTaken(const QByteArray& conflicted)
{
    const qsizetype start = conflicted.indexOf("<<<<<<<");
    const qsizetype end = conflicted.indexOf('\n', conflicted.indexOf(">>>>>>>", start)) + 1;
    return conflicted.left(start) + "TWO main\n" + conflicted.mid(end);
}

struct SideOverEditCase {
    const char* name;
    QString conflictStyle;
    // What the user did to the file git wrote: nothing (nullopt), or the file after their edit.
    std::function<std::optional<QByteArray>(const QByteArray& conflicted)> edit;
    // The edit is the user's own: a copy of it is kept.
    bool kept = true;
};

void PrintTo(const SideOverEditCase& test, std::ostream* out)
{
    *out << test.name;
}

class TakingASideOverTheFile : public testing::TestWithParam<SideOverEditCase> { };

TEST_P(TakingASideOverTheFile, KeepsTheUsersEditsBesideItAndNamesThem)
{
    const SideOverEditCase& test = GetParam();
    const TestRepository repository = twoBlockConflict(test.conflictStyle);
    const QByteArray conflicted = repository.read(QStringLiteral("a.txt"));
    ASSERT_TRUE(conflicted.contains("<<<<<<< HEAD")) << conflicted.toStdString();
    const std::optional<QByteArray> edited = test.edit(conflicted);
    if (edited)
        repository.write(QStringLiteral("a.txt"), *edited);

    const GitWriteResult result = execute(ConflictSideRequest {
        .common = { .expected = plannedOn(repository) }, .path = aPath, .side = ConflictChoice::Theirs });

    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "one\nTWO side\nthree\nfour\nfive\nSIX side\nseven\n");
    if (test.kept) {
        ASSERT_TRUE(edited);
        EXPECT_EQ(result.message,
            "a.txt resolved with theirs. Your version of a.txt was kept as " + keptPath(repository) + ".");
        EXPECT_EQ(bytesOf(keptPath(repository)), *edited);
    } else {
        // The file as git wrote it (its side names aside) holds nothing of the user's: no copy is left.
        EXPECT_EQ(result.message, "a.txt resolved with theirs.");
        EXPECT_FALSE(QFile::exists(keptPath(repository)));
    }
    // The copy lies where no commit of everything takes it.
    EXPECT_EQ(repository.git({ "status", "--porcelain", "--untracked-files=all" }).text(), "M  a.txt");
}

INSTANTIATE_TEST_SUITE_P(Edits, TakingASideOverTheFile,
    testing::Values(SideOverEditCase { "AsGitWroteIt", {}, [](const QByteArray&) { return std::nullopt; }, false },
        SideOverEditCase { "AsGitWroteItInDiff3Style", QStringLiteral("diff3"),
            [](const QByteArray&) { return std::nullopt; }, false },
        SideOverEditCase { "AsGitWroteItInZdiff3Style", QStringLiteral("zdiff3"),
            [](const QByteArray&) { return std::nullopt; }, false },
        SideOverEditCase { "TextTyped", {},
            [](const QByteArray& conflicted) { return std::optional(conflicted + "a line of my own\n"); } },
        SideOverEditCase { "ABlockTakenByHand", {},
            [](const QByteArray& conflicted) { return std::optional(firstBlockTaken(conflicted)); } },
        SideOverEditCase { "OnlyAMarkerLabelRetyped", {},
            [](const QByteArray& conflicted) {
                QByteArray relabelled = conflicted;
                return std::optional(relabelled.replace("<<<<<<< HEAD", "<<<<<<< mine"));
            },
            false }),
    CaseName());

TEST(ConflictEditsTest, AnEarlierKeptCopyIsNeverReplaced)
{
    const TestRepository repository = twoBlockConflict({});
    writeFile(keptPath(repository), "an earlier copy\n");
    repository.write(QStringLiteral("a.txt"), "my own resolution\n");

    const GitWriteResult result = execute(ConflictSideRequest {
        .common = { .expected = plannedOn(repository) }, .path = aPath, .side = ConflictChoice::Mine });

    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    const QString second = repository.path(QStringLiteral(".git/orvo/kept/a.txt-2"));
    EXPECT_EQ(result.message, "a.txt resolved with mine. Your version of a.txt was kept as " + second + ".");
    EXPECT_EQ(bytesOf(keptPath(repository)), "an earlier copy\n");
    EXPECT_EQ(bytesOf(second), "my own resolution\n");
}

struct ReopenEditCase {
    const char* name;
    // The working file after "Use theirs", when the user edited it.
    std::optional<QByteArray> editAfterResolving;
    // The user confirmed that the conflicted content replaces their edits.
    bool confirmed = false;
};

void PrintTo(const ReopenEditCase& test, std::ostream* out)
{
    *out << test.name;
}

class ReopeningAnEditedResolution : public testing::TestWithParam<ReopenEditCase> { };

// Asked or not, the edit is kept as a copy and named: the question names the replacement, and nothing the user typed
// is only in its text.
TEST_P(ReopeningAnEditedResolution, KeepsTheEditAsANamedCopyAskedOrNot)
{
    const ReopenEditCase& test = GetParam();
    const TestRepository repository = twoBlockConflict({});
    const GitWriteResult taken = execute(ConflictSideRequest {
        .common = { .expected = plannedOn(repository) }, .path = aPath, .side = ConflictChoice::Theirs });
    ASSERT_EQ(taken.outcome, GitWriteOutcome::Succeeded) << taken.toString().toStdString();
    if (test.editAfterResolving)
        repository.write(QStringLiteral("a.txt"), *test.editAfterResolving);

    ReopenConflictRequest request { .common = { .expected = plannedOn(repository) }, .path = aPath };
    request.replacesEdits = test.confirmed;
    const GitWriteResult result = execute(request);

    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_TRUE(repository.read(QStringLiteral("a.txt")).startsWith("one\n<<<<<<< "));
    EXPECT_FALSE(repository.git({ "ls-files", "--unmerged" }).text().isEmpty());
    if (test.editAfterResolving) {
        EXPECT_EQ(result.message,
            "a.txt is in conflict again. Your version of a.txt was kept as " + keptPath(repository) + ".");
        EXPECT_EQ(bytesOf(keptPath(repository)), *test.editAfterResolving);
    } else {
        EXPECT_EQ(result.message, "a.txt is in conflict again.");
        EXPECT_FALSE(QFile::exists(keptPath(repository)));
    }
    EXPECT_EQ(repository.git({ "status", "--porcelain", "--untracked-files=all" }).text(), "UU a.txt");
}

INSTANTIATE_TEST_SUITE_P(Edits, ReopeningAnEditedResolution,
    testing::Values(ReopenEditCase { "NotEditedSince", std::nullopt },
        ReopenEditCase { "EditedOutsideAfterResolving", QByteArray("theirs, and my later fix\n") },
        ReopenEditCase { "EditedAndConfirmed", QByteArray("theirs, and my later fix\n"), true }),
    CaseName());

} // namespace

namespace {

// The finish names every copy still kept: those in the git folder and one an earlier version left beside its file.
TEST(ConflictEditsTest, AFinishNamesEveryCopyStillKept)
{
    const TestRepository repository = twoBlockConflict({});
    repository.write(QStringLiteral("a.txt"), "my own resolution\n");
    const GitWriteResult taken = execute(ConflictSideRequest {
        .common = { .expected = plannedOn(repository) }, .path = aPath, .side = ConflictChoice::Mine });
    ASSERT_EQ(taken.outcome, GitWriteOutcome::Succeeded) << taken.toString().toStdString();
    repository.write(QStringLiteral("b.txt.orvo-mine"), "an earlier copy\n");

    const GitWriteResult finished = execute(CommitRequest { .common = { .expected = plannedOn(repository) },
        .message = QStringLiteral("Merge side"),
        .finishesMerge = true });

    ASSERT_EQ(finished.outcome, GitWriteOutcome::Succeeded) << finished.toString().toStdString();
    EXPECT_TRUE(finished.message.endsWith(" Copies of your versions are still kept: " + keptPath(repository) + ", "
        + repository.path(QStringLiteral("b.txt.orvo-mine")) + "."))
        << finished.message.toStdString();
    EXPECT_EQ(repository.git({ "status", "--porcelain", "--untracked-files=all" }).text(), "?? b.txt.orvo-mine");
}

} // namespace
