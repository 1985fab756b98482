// Choosing how a conflict ends, through the router on real merges: a whole side of a file (its content, its
// executable bit, or its deletion), one side of one block of the working file, and a resolved file put back into
// conflict.

#include "Infrastructure/Git/Index/ConflictResolutionWriter.h"

#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/RoutedWrites.h"
#include "Support/StandInPrograms.h"
#include "Support/TestRepository.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// What one branch does to a.txt: new content (nothing deletes the file) and whether it becomes executable.
struct SideEdit {
    std::optional<QByteArray> content;
    // Counts only together with content: a side without content goes down the deletion path in
    // applyEdit, and this flag is then never read.
    bool executable = false;
};

// Commits the edit on whichever branch is checked out, so the caller switches branches first. The
// edit must differ from what that branch already holds, because git commit fails when there is
// nothing to commit.
void applyEdit(const TestRepository& repository, const SideEdit& edit, const QString& message)
{
    if (!edit.content) {
        repository.git({ "rm", "--quiet", "a.txt" });
    } else {
        repository.write(QStringLiteral("a.txt"), *edit.content);
        const QString path = repository.path(QStringLiteral("a.txt"));
        // Both flags stand for the same owner bit on Unix, one for the file's owner and one for
        // the current user. Clearing just one of them would leave the file executable, so they are
        // set and cleared as a pair.
        const QFile::Permissions executable = QFile::ExeOwner | QFile::ExeUser;
        QFile::setPermissions(
            path, edit.executable ? QFile::permissions(path) | executable : QFile::permissions(path) & ~executable);
        repository.git({ "add", "a.txt" });
        // With core.fileMode off, git add ignores the executable bit of the working file and would
        // record 100644. Setting the mode in the index directly makes the commit carry 100755
        // whatever the setting is.
        if (edit.executable)
            repository.git({ "update-index", "--chmod=+x", "a.txt" });
    }
    repository.git({ "commit", "--quiet", "-m", message });
}

// A merge of "side" into "main" stopped on a conflict in a.txt that both edits made.
TestRepository conflictOn(
    const SideEdit& mine, const SideEdit& theirs, bool fileMode = true, const QByteArray& attributes = {})
{
    TestRepository repository;
    // Set before the first add, so that the base commit, both edits and the merge run under the
    // same setting.
    repository.git({ "config", "core.fileMode", fileMode ? "true" : "false" });
    repository.write(QStringLiteral("a.txt"), "base\n");
    // Neither side touches b.txt, so it merges without a conflict. The reopening test relies on
    // that for a path that has no conflict to bring back.
    repository.write(QStringLiteral("b.txt"), "other\n");
    // The attributes go into the base commit, so both branches have them and the file never shows
    // up in the status output that the block tests compare exactly.
    if (!attributes.isEmpty())
        repository.write(QStringLiteral(".gitattributes"), attributes);
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "side" });
    // Theirs is committed on "side" and mine on "main", and "main" is the branch checked out when
    // the merge runs. That order makes mine git's stage 2 and theirs stage 3; swapping the two
    // calls would turn around what each test expects.
    applyEdit(repository, theirs, QStringLiteral("theirs"));
    repository.git({ "switch", "--quiet", "main" });
    applyEdit(repository, mine, QStringLiteral("mine"));
    // A merge that stops on a conflict exits with a non-zero status, which is the wanted result
    // here. The tests that depend on the conflict check the unmerged entries themselves.
    repository.tryGit({ "merge", "side" });
    return repository;
}

// One line for each stage: three when both sides edited the file, two when one side deleted it,
// and empty text once nothing is in conflict.
QString unmergedEntries(const TestRepository& repository)
{
    return repository.git({ "ls-files", "--unmerged" }).text();
}

// The mode and content of a.txt's index entry at stage 0, as "100644 content"; nothing without one.
std::optional<QString> indexEntry(const TestRepository& repository)
{
    const QString listed = repository.git({ "ls-files", "--stage", "--", "a.txt" }).text();
    if (listed.isEmpty())
        return std::nullopt;
    // A listed line reads "mode hash stage", then a tab and the path. Cutting at the first tab and
    // splitting on spaces leaves three fields, as in "100644", the hash and "0". For an unmerged
    // file the first line's stage is not 0, and the whole listing is returned instead, so a failed
    // comparison shows the stages that were left.
    const QStringList fields = listed.section(u'\t', 0, 0).split(u' ');
    if (fields.size() != 3 || fields[2] != QStringLiteral("0"))
        return listed;
    // The text comes back without its final newline: a blob holding "main\n" under mode 100644
    // gives "100644 main", which is how the cases spell it.
    return fields[0] + u' ' + repository.git({ "show", ":a.txt" }).text();
}

std::optional<QByteArray> workingFile(const TestRepository& repository)
{
    if (!QFile::exists(repository.path(QStringLiteral("a.txt"))))
        return std::nullopt;
    return repository.read(QStringLiteral("a.txt"));
}

struct SideCase {
    const char* name;
    SideEdit mine;
    SideEdit theirs;
    bool fileMode;
    ConflictChoice side;
    QString message;
    // The stage-0 entry afterwards ("mode content"), and the working file; nothing when deleted.
    std::optional<QString> entry;
    std::optional<QByteArray> working;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name where
// it would otherwise dump the bytes of the struct. The attribute keeps compilers quiet if they see
// no direct use of a function local to this file.
[[maybe_unused]] void PrintTo(const SideCase& test, std::ostream* out)
{
    *out << test.name;
}

class TakingASide : public testing::TestWithParam<SideCase> { };

// Builds the conflict from the case's two edits, sends one side request through the router, then
// compares three places: the answer, the index entry and the working file. A deletion is expected
// as an empty optional in both of the last two.
TEST_P(TakingASide, ResolvesTheFileWithThatSidesContentModeOrDeletion)
{
    const SideCase& test = GetParam();
    const TestRepository repository = conflictOn(test.mine, test.theirs, test.fileMode);
    // Without this, a pair of edits that git merges by itself would leave no conflict, and the
    // checks below would say nothing about choosing a side.
    ASSERT_FALSE(unmergedEntries(repository).isEmpty());

    const GitWriteResult result = execute(ConflictSideRequest { .common = { .expected = plannedOn(repository) },
        .path = GitPath::fromText(QStringLiteral("a.txt")),
        .side = test.side });

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_TRUE(result.details.isEmpty());
    EXPECT_TRUE(unmergedEntries(repository).isEmpty());
    EXPECT_EQ(indexEntry(repository), test.entry);
    // Compares bytes and existence, not permissions. The executable bit is checked through the
    // mode in the index entry above.
    EXPECT_EQ(workingFile(repository), test.working);
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    // A lock file left behind would make the next git command that writes the index fail, so a
    // finished request must leave none.
    EXPECT_FALSE(QFile::exists(gitFile(repository, QStringLiteral("index.lock"))));
}

// The cases pair each side's deletion with taking the other side, and each mode with a setting of
// core.fileMode. In the last one the index starts from mine at 100755 and theirs is 100644, so the
// expected "100644 side" shows that a bit is taken away as well as added.
INSTANTIATE_TEST_SUITE_P(Sides, TakingASide,
    testing::Values(SideCase { "TheirsDeletedTakeTheirs", { "main\n" }, { std::nullopt }, true, ConflictChoice::Theirs,
                        QStringLiteral("a.txt resolved as deleted, as theirs had it."), std::nullopt, std::nullopt },
        SideCase { "TheirsDeletedTakeMine", { "main\n" }, { std::nullopt }, true, ConflictChoice::Mine,
            QStringLiteral("a.txt resolved with mine."), QStringLiteral("100644 main"), "main\n" },
        SideCase { "MineDeletedTakeTheirs", { std::nullopt }, { "side\n" }, true, ConflictChoice::Theirs,
            QStringLiteral("a.txt resolved with theirs."), QStringLiteral("100644 side"), "side\n" },
        SideCase { "BothEditedTakeTheirs", { "main\n" }, { "side\n" }, true, ConflictChoice::Theirs,
            QStringLiteral("a.txt resolved with theirs."), QStringLiteral("100644 side"), "side\n" },
        SideCase { "MineExecutableTakeMine", { "main\n", true }, { "side\n" }, true, ConflictChoice::Mine,
            QStringLiteral("a.txt resolved with mine."), QStringLiteral("100755 main"), "main\n" },
        // Without core.fileMode, git keeps the index's mode for the file it adds: only the side's mode, set
        // explicitly, says what the resolution is.
        SideCase { "TheirsExecutableWithoutFileMode", { "main\n" }, { "side\n", true }, false, ConflictChoice::Theirs,
            QStringLiteral("a.txt resolved with theirs."), QStringLiteral("100755 side"), "side\n" },
        SideCase { "MineExecutableTakeTheirsWithoutFileMode", { "main\n", true }, { "side\n" }, false,
            ConflictChoice::Theirs, QStringLiteral("a.txt resolved with theirs."), QStringLiteral("100644 side"),
            "side\n" }),
    CaseName());

// Upper-case hexadecimal, 64 characters. The requests send it as contentHash for the bytes the
// user was shown; when the file on disk holds other bytes, the request is refused.
QString sha256Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().toUpper());
}

// The last line has no newline on purpose of the comparison: taking theirs for the second block
// must give "mid\ns2\nend", with the ending still bare.
const QByteArray twoBlocks = "top\n<<<<<<< HEAD\nm1\n=======\ns1\n>>>>>>> side\nmid\n<<<<<<< HEAD\nm2\n=======\ns2\n"
                             ">>>>>>> side\nend";
// Taking both sides of the first block must keep the three leading bytes and every carriage
// return, giving "top\r\nm1\r\ns1\r\nmid\r\n". The escape \xBF ends at the "t" of "top" since that
// is no hexadecimal digit; text starting with a digit or a letter from a to f would be read as
// part of the escape.
const QByteArray crlfWithByteOrderMark
    = "\xEF\xBB\xBFtop\r\n<<<<<<< HEAD\r\nm1\r\n=======\r\ns1\r\n>>>>>>> side\r\nmid\r\n<<<<<<< HEAD\r\nm2\r\n"
      "=======\r\ns2\r\n>>>>>>> side\r\n";
// One answer for several refusals: a block index out of range, bytes that are not UTF-8, a file
// without a complete block, and block texts that differ from those sent.
const QString blocksChangedSentence
    = QStringLiteral("The conflicts in this file changed. Look at them again before choosing.");

struct BlockCase {
    const char* name;
    QByteArray attributes;
    // The working file when it was shown; the file holds `edited` instead when that is set.
    QByteArray shown;
    // Setting it makes the hash and the disk disagree, because the request always sends the hash
    // of shown.
    std::optional<QByteArray> edited;
    // Counted from zero, while the messages count from one: block 1 of two is answered as
    // "Conflict 2 of 2". With two blocks, 2 is the first index out of range.
    int block;
    ConflictChoice choice;
    GitWriteOutcome outcome;
    QString message;
    // The working file afterwards; a refusal leaves it as it was.
    std::optional<QByteArray> after;
};

[[maybe_unused]] void PrintTo(const BlockCase& test, std::ostream* out)
{
    *out << test.name;
}

class TakingABlock : public testing::TestWithParam<BlockCase> { };

TEST_P(TakingABlock, RewritesOnlyThatBlockOfTheFileShown)
{
    const BlockCase& test = GetParam();
    // The merge serves to leave a.txt unmerged in the index. Its working content is overwritten
    // next with the case's own bytes, so the markers in a case need not be what git would write
    // for these two edits.
    const TestRepository repository = conflictOn({ "main\n" }, { "side\n" }, true, test.attributes);
    const QByteArray onDisk = test.edited.value_or(test.shown);
    repository.write(QStringLiteral("a.txt"), onDisk);
    const QByteArray index = liveIndex(repository);

    const GitWriteResult result = execute(ConflictBlockRequest { .common = { .expected = plannedOn(repository) },
        .path = GitPath::fromText(QStringLiteral("a.txt")),
        .block = test.block,
        .choice = test.choice,
        .contentHash = sha256Of(test.shown) });

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_TRUE(result.details.isEmpty());
    // A case without an expected result is a refusal, and then the file must still hold exactly
    // what was on disk, including an edit made since it was shown.
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), test.after.value_or(onDisk));
    // The file stays conflicted until it is staged.
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_FALSE(unmergedEntries(repository).isEmpty());
    // Asked after the index bytes are compared, since git status may itself rewrite the index to
    // refresh file times. Listing untracked files also shows up any temporary file left beside
    // a.txt.
    EXPECT_EQ(repository.git({ "status", "--porcelain", "--untracked-files=all" }).text(), "UU a.txt");
}

// In the last three cases the hash matches the disk, so the refusal comes from the blocks
// themselves. EditedSinceShown is the reverse: block 0 exists, but the hash is of the file before
// "\nmore" was added.
INSTANTIATE_TEST_SUITE_P(Blocks, TakingABlock,
    testing::Values(BlockCase { "SecondOfTwoTakesTheirs", {}, twoBlocks, std::nullopt, 1, ConflictChoice::Theirs,
                        GitWriteOutcome::Succeeded, QStringLiteral("Conflict 2 of 2 in a.txt now uses theirs."),
                        "top\n<<<<<<< HEAD\nm1\n=======\ns1\n>>>>>>> side\nmid\ns2\nend" },
        BlockCase { "FirstOfTwoTakesMine", {}, twoBlocks, std::nullopt, 0, ConflictChoice::Mine,
            GitWriteOutcome::Succeeded, QStringLiteral("Conflict 1 of 2 in a.txt now uses mine."),
            "top\nm1\nmid\n<<<<<<< HEAD\nm2\n=======\ns2\n>>>>>>> side\nend" },
        BlockCase { "CarriageReturnsAndByteOrderMarkKept", {}, crlfWithByteOrderMark, std::nullopt, 0,
            ConflictChoice::Both, GitWriteOutcome::Succeeded,
            QStringLiteral("Conflict 1 of 2 in a.txt now uses both sides."),
            "\xEF\xBB\xBFtop\r\nm1\r\ns1\r\nmid\r\n<<<<<<< HEAD\r\nm2\r\n=======\r\ns2\r\n>>>>>>> side\r\n" },
        // Seven-character lines are text under twelve-character markers.
        BlockCase { "MarkerSizeTwelve", "a.txt conflict-marker-size=12\n",
            "<<<<<<<<<<<< HEAD\n<<<<<<< kept\n============\n=======\n>>>>>>>>>>>> side\n", std::nullopt, 0,
            ConflictChoice::Mine, GitWriteOutcome::Succeeded, QStringLiteral("Conflict 1 of 1 in a.txt now uses mine."),
            "<<<<<<< kept\n" },
        BlockCase { "EditedSinceShown", {}, twoBlocks, twoBlocks + "\nmore", 0, ConflictChoice::Theirs,
            GitWriteOutcome::Rejected,
            QStringLiteral("The file changed since it was shown. Look at its conflicts again before choosing."),
            std::nullopt },
        BlockCase { "BlockEqualToTheCount", {}, twoBlocks, std::nullopt, 2, ConflictChoice::Theirs,
            GitWriteOutcome::Rejected, blocksChangedSentence, std::nullopt },
        BlockCase { "NotUtf8", {}, "<<<<<<< HEAD\n\xFF\n=======\ns\n>>>>>>> side\n", std::nullopt, 0,
            ConflictChoice::Theirs, GitWriteOutcome::Rejected, blocksChangedSentence, std::nullopt },
        BlockCase { "NoCompleteBlock", {}, "<<<<<<< HEAD\nm\n=======\ns\n", std::nullopt, 0, ConflictChoice::Theirs,
            GitWriteOutcome::Rejected, blocksChangedSentence, std::nullopt }),
    CaseName());

// Two blocks alike and a third: a choice sent for the block index 1 with the texts of a block alike the first (a card
// that still showed the second block after the first was taken) is refused, and the file kept; the texts of the
// block that is there now are taken.
TEST(ConflictChoiceTest, ABlockWhoseTextsAreNotTheOnesShownIsRefused)
{
    const TestRepository repository = conflictOn({ "main\n" }, { "side\n" });
    // The first line stands for a block already resolved with mine. The v block that follows is
    // now index 0 and the w block index 1, so a card still showing v at index 1 points at the
    // wrong block.
    const QByteArray file = "v=MINE\n<<<<<<< HEAD\nv=MINE\n=======\nv=THEIRS\n>>>>>>> side\n"
                            "<<<<<<< HEAD\nw=MINE\n=======\nw=THEIRS\n>>>>>>> side\n";
    repository.write(QStringLiteral("a.txt"), file);
    // The plan is taken anew at each call, while the hash is the same both times and matches the
    // disk. Just the shown texts differ between the two requests, so they alone decide. The other
    // block requests here leave those texts at their defaults and are not refused for it.
    const auto request = [&](int block, const QString& word) {
        return ConflictBlockRequest { .common = { .expected = plannedOn(repository) },
            .path = GitPath::fromText(QStringLiteral("a.txt")),
            .block = block,
            .choice = ConflictChoice::Theirs,
            .contentHash = sha256Of(file),
            .shownMine = QStringList { word + QStringLiteral("=MINE") },
            .shownTheirs = QStringList { word + QStringLiteral("=THEIRS") } };
    };

    const GitWriteResult stale = execute(request(1, QStringLiteral("v")));
    EXPECT_EQ(stale.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(stale.message, blocksChangedSentence);
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), file);

    // This can succeed only because the refused request left the file untouched; otherwise the
    // hash would no longer match.
    const GitWriteResult taken = execute(request(1, QStringLiteral("w")));
    EXPECT_EQ(taken.outcome, GitWriteOutcome::Succeeded) << taken.toString().toStdString();
    EXPECT_EQ(taken.message, QStringLiteral("Conflict 2 of 2 in a.txt now uses theirs."));
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")),
        "v=MINE\n<<<<<<< HEAD\nv=MINE\n=======\nv=THEIRS\n>>>>>>> side\nw=THEIRS\n");
}

TEST(ConflictChoiceTest, ABlockChoiceKeepsTheWorkingFilesPermissions)
{
    const TestRepository repository = conflictOn({ "main\n" }, { "side\n" });
    repository.write(QStringLiteral("a.txt"), twoBlocks);
    const QString path = repository.path(QStringLiteral("a.txt"));
    // The owner's execute bit is added because a newly created file normally lacks it: a rewrite
    // that replaced the file without copying its permissions would lose the bit and fail the
    // comparison.
    const QFile::Permissions permissions = QFile::permissions(path) | QFile::ExeOwner | QFile::ExeUser;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));

    const GitWriteResult result = execute(ConflictBlockRequest { .common = { .expected = plannedOn(repository) },
        .path = GitPath::fromText(QStringLiteral("a.txt")),
        .block = 0,
        .choice = ConflictChoice::Theirs,
        .contentHash = sha256Of(twoBlocks) });

    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(QFile::permissions(path), permissions);
}

TEST(ConflictChoiceTest, ABlockChoiceOnALinkIsRefusedAndTheTargetKept)
{
    const TestRepository repository = conflictOn({ "main\n" }, { "side\n" });
    // The target holds the very bytes whose hash is sent, so reading through the link would find a
    // matching file with a valid block 0. The refusal therefore has to come from a.txt being a
    // link.
    repository.write(QStringLiteral("target.txt"), twoBlocks);
    repository.remove(QStringLiteral("a.txt"));
    ASSERT_TRUE(QFile::link(QStringLiteral("target.txt"), repository.path(QStringLiteral("a.txt"))));

    const GitWriteResult result = execute(ConflictBlockRequest { .common = { .expected = plannedOn(repository) },
        .path = GitPath::fromText(QStringLiteral("a.txt")),
        .block = 0,
        .choice = ConflictChoice::Theirs,
        .contentHash = sha256Of(twoBlocks) });

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected);
    EXPECT_EQ(result.message,
        QStringLiteral("The conflicted file is not a plain file any more. Refresh and look at it again."));
    EXPECT_EQ(repository.read(QStringLiteral("target.txt")), twoBlocks);
}

struct ReopenCase {
    const char* name;
    QString path;
    GitWriteOutcome outcome;
    QString message;
};

[[maybe_unused]] void PrintTo(const ReopenCase& test, std::ostream* out)
{
    *out << test.name;
}

class Reopening : public testing::TestWithParam<ReopenCase> { };

TEST_P(Reopening, BringsBackOnlyAConflictResolvedInThisMerge)
{
    const ReopenCase& test = GetParam();
    const TestRepository repository = conflictOn({ "main\n" }, { "side\n" });
    repository.write(QStringLiteral("a.txt"), "resolved\n");
    // Staging replaces the three conflict stages with one entry, and git notes the dropped stages
    // in the index as undo information. For b.txt there were no such stages, so there is nothing
    // to recreate.
    repository.git({ "add", "a.txt" });
    // A file of the merge that never was in conflict, with edits of the user's own.
    repository.write(QStringLiteral("b.txt"), "edited\n");
    // The bytes before the request, for the refused case: a refusal must leave the index exactly
    // as it was, not just equal in meaning.
    const QByteArray index = liveIndex(repository);

    const GitWriteResult result = execute(ReopenConflictRequest {
        .common = { .expected = plannedOn(repository) }, .path = GitPath::fromText(test.path) });

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(repository.read(QStringLiteral("b.txt")), "edited\n");
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
    if (test.outcome == GitWriteOutcome::Succeeded) {
        // The blank first column for b.txt says that the user's edit is still unstaged: reopening
        // a.txt neither staged nor reverted it.
        EXPECT_EQ(repository.git({ "status", "--porcelain" }).text(), "UU a.txt\n M b.txt");
        // The sides differ in the file's single line, so the conflict begins at the first byte and
        // "resolved\n" is gone.
        EXPECT_TRUE(repository.read(QStringLiteral("a.txt")).startsWith("<<<<<<< "));
    } else {
        EXPECT_EQ(liveIndex(repository), index);
        EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "resolved\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Reopening,
    testing::Values(ReopenCase { "ResolvedInThisMerge", QStringLiteral("a.txt"), GitWriteOutcome::Succeeded,
                        QStringLiteral("a.txt is in conflict again.") },
        ReopenCase { "NeverInConflict", QStringLiteral("b.txt"), GitWriteOutcome::Rejected,
            QStringLiteral("Git could not bring the conflict back. Only a conflict resolved in this merge can be "
                           "opened again.") }),
    CaseName());

} // namespace

namespace {

TEST(ConflictChoiceTest, TakingASideOfASubmoduleSetsItsCommitWithoutTouchingItsFiles)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "base\n", QStringLiteral("base"));
    // A nested repository at "sub": a first commit and two commits apart from it, which the merge's sides record.
    const QString sub = repository.path(QStringLiteral("sub"));
    // A plain nested repository, without a .gitmodules file; the outer one records it purely as a
    // commit in its index.
    TestRepository::runGit(repository.root(), { "init", "--quiet", "-b", "main", "sub" });
    QStringList commits;
    for (const char* content : { "one\n", "two\n", "three\n" }) {
        // The second and third commits both start from the first, so neither contains the other.
        // If one were the other's ancestor, git could settle the merge by taking the newer commit,
        // and there would be no conflict.
        if (!commits.isEmpty())
            TestRepository::runGit(sub, { "checkout", "--quiet", "--detach", commits[0] });
        writeFile(sub + QStringLiteral("/s.txt"), content);
        TestRepository::runGit(sub, { "add", "s.txt" });
        TestRepository::runGit(sub, { "commit", "--quiet", "-m", content });
        commits << TestRepository::runGit(sub, { "rev-parse", "HEAD" }).text();
    }
    // The checkout stays on the first commit, which neither side of the merge records. Any later
    // move of the nested files would therefore be visible.
    TestRepository::runGit(sub, { "checkout", "--quiet", commits[0] });
    const auto recordSub = [&](const QString& commit, const QString& message) {
        // Mode 160000 marks an entry that is a commit of another repository. Writing it straight
        // into the index records any commit without checking it out in "sub".
        repository.git({ "update-index", "--add", "--cacheinfo", "160000," + commit + ",sub" });
        repository.git({ "commit", "--quiet", "-m", message });
    };
    recordSub(commits[0], QStringLiteral("sub"));
    repository.git({ "switch", "--quiet", "-c", "side" });
    recordSub(commits[1], QStringLiteral("theirs"));
    repository.git({ "switch", "--quiet", "main" });
    recordSub(commits[2], QStringLiteral("mine"));
    repository.tryGit({ "merge", "side" });
    ASSERT_FALSE(repository.git({ "ls-files", "--unmerged", "--", "sub" }).text().isEmpty());

    const GitWriteResult result = execute(ConflictSideRequest { .common = { .expected = plannedOn(repository) },
        .path = GitPath::fromText(QStringLiteral("sub")),
        .side = ConflictChoice::Theirs });

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "sub resolved with theirs.");
    EXPECT_EQ(repository.git({ "ls-files", "--stage", "--", "sub" }).text(), "160000 " + commits[1] + " 0\tsub");
    // The index now names the second commit while the nested repository is still on the first: a
    // side taken here changes the record and leaves the checkout behind it.
    EXPECT_EQ(TestRepository::runGit(sub, { "rev-parse", "HEAD" }).text(), commits[0]);
    EXPECT_EQ(bytesOf(sub + QStringLiteral("/s.txt")), "one\n");
}

} // namespace

namespace {

// Git replaces a working file by removing it and writing it anew. A stand-in git, first for every "checkout", removes
// the file, says so and waits there; the cancel stops it with the file gone, and the user's bytes come back.
TEST(ConflictChoiceTest, AStopWhileGitHasRemovedTheWorkingFilePutsTheUsersFileBack)
{
    const TestRepository repository = conflictOn(SideEdit { .content = "mine\n" }, SideEdit { .content = "theirs\n" });
    repository.write(QStringLiteral("a.txt"), "my own resolution in progress\n");
    const StandInPrograms programs;
    const QString marker = programs.path(QStringLiteral("removed"));
    // Any git call without the argument "checkout" is handed to the real git unchanged. The marker
    // is created after the file is removed, so a cancel triggered by it cannot come too early. The
    // removal uses a relative path and so depends on git being run from the repository's root. If
    // no cancel came, the script would go on to the real git after 60 seconds.
    const auto git = programs.script(QStringLiteral("git"),
        "for argument in \"$@\"; do\n"
        "  if [ \"$argument\" = checkout ]; then rm -f a.txt; touch '"
            + QFile::encodeName(marker)
            + "'; sleep 60; fi\n"
              "done\n"
              "exec '"
            + realGit().toUtf8() + "' \"$@\"\n");
    const QByteArray index = liveIndex(repository);
    const GitWriteRequest request = ConflictSideRequest { .common = { .expected = plannedOn(repository) },
        .path = GitPath::fromText(QStringLiteral("a.txt")),
        .side = ConflictChoice::Theirs };
    CancellationSource source;
    GitWriteResult result;
    {
        // The inner block ends the stopper before the results are checked; the marker path and the
        // source are declared outside it and outlive it.
        const CancelOnMarker stopper(marker, source);
        result = execute(request, source.token(), processRunner(git));
    }
    // A stop in the middle of the write is answered as uncertain even though the file and the
    // index are found as they were before.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << result.toString().toStdString();
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "my own resolution in progress\n");
    EXPECT_EQ(liveIndex(repository), index);
    EXPECT_TRUE(privateIndexes(repository).isEmpty());
}

// In a rebase git's "ours" is the branch being rebased onto and its "theirs" the commit being replayed: every answer
// names the side chosen as the page does, "yours" for the replayed commit and "upstream" for the other.
TEST(TakingASideInARebase, TheAnswersNameTheSideInThePagesWords)
{
    TestRepository repository;
    repository.write(QStringLiteral("a.txt"), "base\n");
    // The two lines to be changed have four unchanged ones between them, which keeps the edits as
    // two separate blocks. The answer "Conflict 1 of 2" depends on that.
    repository.write(QStringLiteral("b.txt"), "top\nbase\nmiddle\nmore\nlines\nhere\nbase\nend\n");
    repository.commitAll(QStringLiteral("base"));
    repository.git({ "switch", "--quiet", "-c", "upstream" });
    repository.write(QStringLiteral("a.txt"), "upstream\n");
    repository.write(QStringLiteral("b.txt"), "top\nup\nmiddle\nmore\nlines\nhere\nup\nend\n");
    repository.commitAll(QStringLiteral("upstream"));
    repository.git({ "switch", "--quiet", "main" });
    repository.write(QStringLiteral("a.txt"), "mine\n");
    repository.write(QStringLiteral("b.txt"), "top\nmine\nmiddle\nmore\nlines\nhere\nmine\nend\n");
    repository.commitAll(QStringLiteral("mine"));
    // The rebase runs with main checked out, so main's commit is the one replayed. Using "true" as
    // the editor keeps git from waiting on one.
    repository.tryGit({ "-c", "core.editor=true", "rebase", "upstream" });
    // Two files with three stages each give six lines, and the text lacks its last newline, so
    // five are counted.
    ASSERT_EQ(unmergedEntries(repository).count(u'\n'), 5);

    const GitWriteResult yours = execute(ConflictSideRequest { .common = { .expected = plannedOn(repository) },
        .path = GitPath::fromText(QStringLiteral("a.txt")),
        .side = ConflictChoice::Theirs });
    EXPECT_EQ(yours.message, QStringLiteral("a.txt resolved with yours.")) << yours.toString().toStdString();
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "mine\n");

    // Read from disk because git wrote these markers itself, with labels that the test does not
    // spell out. The hash has to be of exactly those bytes.
    const QByteArray shown = repository.read(QStringLiteral("b.txt"));
    const GitWriteResult upstream = execute(ConflictBlockRequest { .common = { .expected = plannedOn(repository) },
        .path = GitPath::fromText(QStringLiteral("b.txt")),
        .block = 0,
        .choice = ConflictChoice::Mine,
        .contentHash = sha256Of(shown) });
    EXPECT_EQ(upstream.message, QStringLiteral("Conflict 1 of 2 in b.txt now uses upstream."))
        << upstream.toString().toStdString();
    EXPECT_TRUE(repository.read(QStringLiteral("b.txt")).startsWith("top\nup\nmiddle\n"));
}

} // namespace
