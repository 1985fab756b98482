// Partial patches made from real diffs, applied by the real git as the patch writer applies them.

#include "Infrastructure/Git/Diff/FileDiffParser.h"

#include "Domain/Diff/LfsPointer.h"
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"
#include "Domain/Presentation/Diff/HunkOffer.h"
#include "Domain/Presentation/Diff/HunkPatch.h"

#include "Support/CaseNames.h"
#include "Support/DiffLines.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Infrastructure::FileDiffParser;
using Orvo::Tests::GitOutput;
using Orvo::Tests::rowsOf;
using Orvo::Tests::TestRepository;

namespace {

// The display lines of a diff as git prints it: the working tree against the index, or the index
// against HEAD.
DiffPresentation presentationOf(const TestRepository& repository, const QString& path, bool staged)
{
    // A user's colour setting or external diff tool would otherwise change the text that the
    // parser has to read.
    QStringList arguments { "diff", "--no-color", "--no-ext-diff" };
    if (staged)
        arguments.append("--cached");
    // The two dashes keep git from taking the path for a revision.
    arguments << "--" << path;
    const QByteArray patch = repository.git(arguments).standardOutput;
    const FileDiff diff = FileDiffParser::patch({}, patch, false, false);
    return DiffPresentationBuilder::build(diff, path);
}

QByteArray indexContent(const TestRepository& repository, const QString& path)
{
    // A colon before the path names the entry in the index, not the file in the working tree or in
    // HEAD.
    return repository.git({ "show", ":" + path }).standardOutput;
}

// Staging runs "apply --cached", unstaging "apply --cached -R" and discarding "apply -R" on the
// working tree. The reversed patches must therefore match the changed side of the diff, while a
// staged patch must match the old side. The result is returned even when git refuses the patch, so
// that the tests can print its error.
GitOutput apply(const TestRepository& repository, const QString& patch, PatchAction action)
{
    QStringList arguments { "apply" };
    if (action != PatchAction::Discard)
        arguments.append("--cached");
    if (action != PatchAction::Stage)
        arguments.append("-R");
    // A lone dash makes git read the patch from standard input.
    arguments.append("-");
    return repository.tryGit(arguments, patch.toUtf8());
}

TEST(PartialPatchTest, OneChangedLineStagedUnstagedAndDiscarded)
{
    TestRepository repository;
    repository.commitFile("f.txt", "a\n", "first");
    repository.write("f.txt", "b\n");

    const DiffPresentation working = presentationOf(repository, "f.txt", false);
    // The removed and the added line are paired in a single row of the split view.
    EXPECT_EQ(working.splitRows.size(), 1);
    EXPECT_EQ(working.addedText, "1 line added");
    EXPECT_EQ(working.removedText, "1 line removed");

    const QString stage
        = HunkPatch::forRows(working.lines, rowsOf(working, { "+b" }), GitPath::fromText("f.txt"), PatchAction::Stage);
    // The removal of a was not chosen, so a stays as a context line. That makes one old line (a)
    // and two new ones (a, b), hence the counts 1,1 and 1,2.
    EXPECT_EQ(stage, "diff --git a/f.txt b/f.txt\n--- a/f.txt\n+++ b/f.txt\n@@ -1,1 +1,2 @@\n a\n+b\n");
    const GitOutput staged = apply(repository, stage, PatchAction::Stage);
    ASSERT_EQ(staged.exitCode, 0) << staged.standardError.toStdString();
    EXPECT_EQ(indexContent(repository, "f.txt"), "a\nb\n");

    // Unstaging the added line takes the index back to HEAD.
    const DiffPresentation index = presentationOf(repository, "f.txt", true);
    // The index now holds a and b against HEAD's a, so the added b is the only change in this
    // diff.
    const QString unstage
        = HunkPatch::forRows(index.lines, rowsOf(index, { "+b" }), GitPath::fromText("f.txt"), PatchAction::Unstage);
    const GitOutput unstaged = apply(repository, unstage, PatchAction::Unstage);
    ASSERT_EQ(unstaged.exitCode, 0) << unstaged.standardError.toStdString() << unstage.toStdString();
    EXPECT_EQ(indexContent(repository, "f.txt"), "a\n");

    // Discarding the added line from the working tree keeps the removal of a.
    const DiffPresentation again = presentationOf(repository, "f.txt", false);
    // The index holds a and the working file only b. A reversed patch has to match the working
    // file, which no longer has a, so the unchosen removal must be left out here instead of
    // becoming context as it does when staging.
    const QString discard
        = HunkPatch::forRows(again.lines, rowsOf(again, { "+b" }), GitPath::fromText("f.txt"), PatchAction::Discard);
    const GitOutput discarded = apply(repository, discard, PatchAction::Discard);
    ASSERT_EQ(discarded.exitCode, 0) << discarded.standardError.toStdString() << discard.toStdString();
    // Taking b away leaves the file empty; a does not come back, since its removal was not chosen.
    EXPECT_EQ(repository.read("f.txt"), "");
}

// Both ends are included, and a start beyond the end gives an empty text.
QByteArray numbered(int from, int to)
{
    QByteArray text;
    for (int line = from; line <= to; ++line)
        text += "line " + QByteArray::number(line) + "\n";
    return text;
}

TEST(PartialPatchTest, ChoicesAcrossHunksApplyOneHunkPerBlock)
{
    TestRepository repository;
    repository.commitFile("f.txt", numbered(1, 40), "first");
    QByteArray changed = numbered(1, 40);
    changed.replace("line 2\n", "line 2\nnew A\n");
    changed.replace("line 20\n", "");
    changed.replace("line 35\n", "line 35 changed\nnew C\n");
    repository.write("f.txt", changed);

    const DiffPresentation working = presentationOf(repository, "f.txt", false);
    const auto separators = std::count_if(working.lines.begin(), working.lines.end(),
        [](const PatchLine& line) { return line.isHeader() && line.text == "Unchanged lines omitted"; });
    // Two separators stand between three hunks; none comes before the first or after the last.
    EXPECT_EQ(separators, 2);

    // Stage the addition of the first hunk, the removal of the second and one addition of the third.
    const QList<int> chosen = rowsOf(working, { "+new A", "-line 20", "+new C" });
    // Makes sure that each of the three texts was found as one row, since a missing row would only
    // show up later as a wrong index.
    ASSERT_EQ(chosen.size(), 3);
    const QString stage = HunkPatch::forRows(working.lines, chosen, GitPath::fromText("f.txt"), PatchAction::Stage);
    const GitOutput staged = apply(repository, stage, PatchAction::Stage);
    ASSERT_EQ(staged.exitCode, 0) << staged.standardError.toStdString() << stage.toStdString();
    QByteArray expected = numbered(1, 40);
    expected.replace("line 2\n", "line 2\nnew A\n");
    expected.replace("line 20\n", "");
    expected.replace("line 35\n", "line 35\nnew C\n");
    EXPECT_EQ(indexContent(repository, "f.txt"), expected);

    // Unstage two of them again, across the separator.
    const DiffPresentation index = presentationOf(repository, "f.txt", true);
    const QString unstage = HunkPatch::forRows(
        index.lines, rowsOf(index, { "+new A", "+new C" }), GitPath::fromText("f.txt"), PatchAction::Unstage);
    const GitOutput unstaged = apply(repository, unstage, PatchAction::Unstage);
    ASSERT_EQ(unstaged.exitCode, 0) << unstaged.standardError.toStdString() << unstage.toStdString();
    QByteArray onlyRemoval = numbered(1, 40);
    onlyRemoval.replace("line 20\n", "");
    EXPECT_EQ(indexContent(repository, "f.txt"), onlyRemoval);

    // Discard the first and the last block of the working tree.
    const DiffPresentation rest = presentationOf(repository, "f.txt", false);
    const QString discard
        = HunkPatch::forRows(rest.lines, rowsOf(rest, { "+new A", "-line 35", "+line 35 changed", "+new C" }),
            GitPath::fromText("f.txt"), PatchAction::Discard);
    const GitOutput discarded = apply(repository, discard, PatchAction::Discard);
    ASSERT_EQ(discarded.exitCode, 0) << discarded.standardError.toStdString() << discard.toStdString();
    EXPECT_EQ(repository.read("f.txt"), onlyRemoval);
}

TEST(PartialPatchTest, PathWithBlankApplies)
{
    TestRepository repository;
    // A blank needs care in patch headers, where git's own output ends such a name with a tab to
    // show how far it goes.
    repository.commitFile("docs/a b.txt", "one\ntwo\n", "first");
    repository.write("docs/a b.txt", "one\n2\n");
    // A dot stands for an unchanged column, as in git's porcelain status: nothing is staged and
    // the working file is modified.
    const FileStatus status { .path = GitPath::fromText("docs/a b.txt"), .index = u'.', .worktree = u'M' };
    ASSERT_TRUE(HunkPatch::fits(status, false));
    const DiffPresentation working = presentationOf(repository, "docs/a b.txt", false);
    const QString stage
        = HunkPatch::forRows(working.lines, rowsOf(working, { "-two", "+2" }), status.path, PatchAction::Stage);
    const GitOutput staged = apply(repository, stage, PatchAction::Stage);
    ASSERT_EQ(staged.exitCode, 0) << staged.standardError.toStdString() << stage.toStdString();
    EXPECT_EQ(indexContent(repository, "docs/a b.txt"), "one\n2\n");
}

TEST(PartialPatchTest, NoFinalNewlineOnEitherSide)
{
    TestRepository repository;
    repository.commitFile("f.txt", "x", "first");
    // Adding y also gives x a line feed, so git shows x as removed and added again, with a note
    // about the missing newline on both sides.
    repository.write("f.txt", "x\ny");
    const DiffPresentation working = presentationOf(repository, "f.txt", false);
    // Only the row of y is chosen. Without the line feed after x the two would run together as
    // "xy", so the patch must bring that change along.
    const QString stage
        = HunkPatch::forRows(working.lines, rowsOf(working, { "+y" }), GitPath::fromText("f.txt"), PatchAction::Stage);
    const GitOutput staged = apply(repository, stage, PatchAction::Stage);
    ASSERT_EQ(staged.exitCode, 0) << staged.standardError.toStdString() << stage.toStdString();
    EXPECT_EQ(indexContent(repository, "f.txt"), "x\ny");
    // An empty diff shows that the index equals the working file, although the rows for x were
    // never chosen.
    EXPECT_EQ(repository.git({ "diff" }).standardOutput, "");

    // The whole block back out of the index: the added newline after x goes with it.
    const DiffPresentation index = presentationOf(repository, "f.txt", true);
    // Here the rows for x are chosen as well, so that x loses its line feed again along with y.
    const QString unstage = HunkPatch::forRows(
        index.lines, rowsOf(index, { "-x", "+x", "+y" }), GitPath::fromText("f.txt"), PatchAction::Unstage);
    const GitOutput unstaged = apply(repository, unstage, PatchAction::Unstage);
    ASSERT_EQ(unstaged.exitCode, 0) << unstaged.standardError.toStdString() << unstage.toStdString();
    EXPECT_EQ(indexContent(repository, "f.txt"), "x");
}

TEST(PartialPatchTest, CarriageReturnsAndCrlfFiles)
{
    TestRepository repository;
    repository.commitFile("f.txt", "a\r\nb\r\nc\r\n", "first");
    // The last line ends in a carriage return without a line feed, so that character is part of
    // its content and not half of a line ending.
    repository.write("f.txt", "a\r\nB\r\nc\r\nd\r");
    const DiffPresentation working = presentationOf(repository, "f.txt", false);
    // The rows for b and B show no carriage return, as it is not part of their text, while the row
    // for d keeps its own. The patch must put the hidden ones back, or git would not find the line
    // "b\r\n" in the index.
    const QString stage = HunkPatch::forRows(
        working.lines, rowsOf(working, { "-b", "+B", "+d\r" }), GitPath::fromText("f.txt"), PatchAction::Stage);
    const GitOutput staged = apply(repository, stage, PatchAction::Stage);
    ASSERT_EQ(staged.exitCode, 0) << staged.standardError.toStdString() << stage.toStdString();
    EXPECT_EQ(indexContent(repository, "f.txt"), "a\r\nB\r\nc\r\nd\r");
}

// Every single changed row of a larger edit, staged alone, then unstaged alone.
TEST(PartialPatchTest, EveryRowAloneAppliesBothWays)
{
    TestRepository repository;
    const QByteArray original = numbered(1, 12);
    repository.commitFile("f.txt", original, "first");
    QByteArray changed = original;
    changed.replace("line 1\n", "");
    // Two removed lines next to three added ones make a block in which a chosen row has unchosen
    // neighbours of both kinds. The edits before and after it test the first and the last line of
    // the file.
    changed.replace("line 5\nline 6\n", "five\nsix\nsix and a half\n");
    changed.append("line 13\n");
    repository.write("f.txt", changed);

    const DiffPresentation working = presentationOf(repository, "f.txt", false);
    // The rows are worked out once and stay valid for every round, because each round ends with
    // the index back at the original content.
    for (qsizetype row = 0; row < working.lines.size(); ++row) {
        if (!working.lines.at(row).isChange())
            continue;
        // Exactly one row is chosen, so the unchosen removals must become context and the unchosen
        // additions must vanish for the patch to fit the index.
        const QString stage = HunkPatch::forRows(
            working.lines, { static_cast<int>(row) }, GitPath::fromText("f.txt"), PatchAction::Stage);
        const GitOutput staged = apply(repository, stage, PatchAction::Stage);
        ASSERT_EQ(staged.exitCode, 0) << staged.standardError.toStdString() << stage.toStdString();

        const DiffPresentation index = presentationOf(repository, "f.txt", true);
        // The staged row has another position in the index diff, so it is looked up by its text.
        // This works because no two changed rows share one.
        const QString unstage = HunkPatch::forRows(index.lines, rowsOf(index, { working.lines.at(row).text }),
            GitPath::fromText("f.txt"), PatchAction::Unstage);
        const GitOutput unstaged = apply(repository, unstage, PatchAction::Unstage);
        ASSERT_EQ(unstaged.exitCode, 0) << unstaged.standardError.toStdString() << unstage.toStdString();
        // More than a check of this round: the next row's patch is made against this same content.
        EXPECT_EQ(indexContent(repository, "f.txt"), original);
    }
}

} // namespace

namespace {

// Pointer files as git diffs them: added, changed to another object, and replaced by ordinary text.
TEST(LfsPointerDiffTest, PointersOnBothSidesOfRealDiffs)
{
    const QByteArray oid1 = QByteArray(64, 'a');
    const QByteArray oid2 = "4d7a214614ab2935c943f9e0ff69d22eadbb8f32b1258daaa5e2ca24d17e2393";
    // Builds the whole pointer text with its final line feed, so the diffs have no note about a
    // missing newline.
    const auto pointer = [](const QByteArray& oid, int size) {
        return Orvo::Domain::LfsPointer::versionLine().toUtf8() + "\noid sha256:" + oid + "\nsize "
            + QByteArray::number(size) + "\n";
    };
    TestRepository repository;
    repository.commitFile("keep.txt", "x\n", "first");
    repository.write("big.bin", pointer(oid1, 1536));
    // The -N option records only the intention to add the file. Without it git diff would leave
    // out an untracked file; with it the whole content appears as added.
    repository.git({ "add", "-N", "big.bin" });
    // Compares the working file with the index at the moment of the call, so each call below
    // depends on what was written and committed just before.
    const auto sidesOf = [&repository] {
        const FileDiff diff
            = FileDiffParser::patch({}, repository.git({ "diff", "--", "big.bin" }).standardOutput, false, false);
        return LfsPointer::sides(diff.lines);
    };
    const auto added = sidesOf();
    ASSERT_TRUE(added);
    EXPECT_FALSE(added->oldPointer);
    EXPECT_EQ(added->newPointer, (LfsPointer { .oid = QString::fromLatin1(oid1), .size = 1536 }));

    // Committing moves the first pointer into the index, which makes the next diff one from
    // pointer to pointer.
    repository.commitAll("pointer");
    repository.write("big.bin", pointer(oid2, 2048));
    const auto changed = sidesOf();
    ASSERT_TRUE(changed);
    // Only the oid and size lines differ; the version line is shared context and has to count for
    // both sides.
    EXPECT_EQ(changed->oldPointer->size, 1536);
    EXPECT_EQ(changed->newPointer->oid, QString::fromLatin1(oid2));

    repository.write("big.bin", "plain text\n");
    // The old side is still a pointer, but one side with ordinary text is enough for no result at
    // all.
    EXPECT_FALSE(sidesOf());
}

} // namespace
