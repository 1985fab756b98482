/*
 * Checks how chosen diff lines are offered for staging, unstaging or discarding, and how they
 * become a patch. HunkOffer::forFile decides from a file's status and path which actions exist;
 * button and menu then turn the chosen rows and the block under the pointer into takes or menu
 * entries with row indexes. HunkPatch::forRows writes the patch for such indexes. They count
 * display lines, separators included, so the patch tests first run their input through
 * DiffPresentationBuilder.
 */
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"
#include "Domain/Presentation/Diff/HunkOffer.h"
#include "Domain/Presentation/Diff/HunkPatch.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"
#include "Support/DiffLines.h"

#include <gtest/gtest.h>

namespace HunkOfferTests {

using namespace Orvo::Domain;
using Orvo::Tests::diffLines;

namespace {

FileStatus file(const QByteArray& path, QChar index, QChar worktree, bool conflict = false)
{
    return FileStatus { .path = GitPath(path), .index = index, .worktree = worktree, .isConflict = conflict };
}

TEST(HunkOfferTest, OfferBySideAndFile)
{
    const HunkOffer stage = HunkOffer::forFile(file("a.txt", '.', 'M'), false, true);
    EXPECT_EQ(stage,
        (HunkOffer { .hunk = "Stage hunk",
            .lines = "Stage lines",
            .discardHunk = "Discard hunk",
            .discardLines = "Discard lines" }));
    EXPECT_EQ(stage.icon(), "plus");
    const HunkOffer unstage = HunkOffer::forFile(file("a.txt", 'M', '.'), true, true);
    // The staged side offers no discard, so both discard texts stay empty.
    EXPECT_EQ(unstage, (HunkOffer { .hunk = "Unstage hunk", .lines = "Unstage lines", .unstages = true }));
    EXPECT_EQ(unstage.icon(), "minus");

    // The first entry is refused only because its flag is false. The next five fail by their
    // status, the first of them as a conflict, and the last five by their path: a tab, a quote, a
    // backslash or bytes that are not valid UTF-8.
    const std::pair<FileStatus, bool> none[] = {
        { file("a.txt", '.', 'M'), false },
        { file("a.txt", 'M', 'M', true), true },
        { file("a.txt", 'A', '.'), true },
        { file("a.txt", '.', 'D'), true },
        { file("a.txt", '?', '?'), true },
        { file("a.txt", '.', 'T'), true },
        { file("a\tb.txt", '.', 'M'), true },
        { file("a\"b.txt", '.', 'M'), true },
        { file("a\\b.txt", '.', 'M'), true },
        { file("a\x85z.txt", '.', 'M'), true },
        { file("bad\xff.txt", '.', 'M'), true },
    };
    for (const auto& [status, allowed] : none)
        EXPECT_EQ(HunkOffer::forFile(status, false, allowed), HunkOffer::none()) << status.toString().toStdString();
    // Spaces and valid non-ASCII letters in a path are no obstacle.
    EXPECT_TRUE(HunkPatch::fits(file("docs/a b.txt", '.', 'M'), false));
    EXPECT_TRUE(HunkPatch::fits(file("é.txt", 'M', '.'), true));
}

// Rows: 0 ' ', 1 '-', 2 '+', 3 '+', 4 ' ', 5 'h', 6 '-', 7 ' '.
const QList<PatchLine> rows = diffLines({ " a", "-b", "+c", "+d", " e", "@@ -9 +9 @@", "-f", " g" });
const HunkOffer working
    = HunkOffer::forFile(FileStatus { .path = GitPath::fromText("f"), .index = '.', .worktree = 'M' }, false, true);
const HunkOffer staged
    = HunkOffer::forFile(FileStatus { .path = GitPath::fromText("f"), .index = 'M', .worktree = '.' }, true, true);

TEST(HunkOfferTest, ButtonTakesTheChosenRowsOrThePointedBlock)
{
    using Block = DiffBlocks::Block;
    struct Case {
        const char* name;
        const HunkOffer& offer;
        QList<int> chosen;
        std::optional<Block> pointed;
        std::optional<HunkTake> take;
    };
    // Rows 1 to 3 form one block and row 6 another. Chosen rows that cover their block count as a
    // hunk, fewer as lines. A pointed block wins unless it contains the choice: with row 2 chosen,
    // block 6 to 6 takes row 6, while block 1 to 3 leaves the choice at row 2.
    const Case table[] = {
        { "whole block", working, { 1, 2, 3 }, std::nullopt, HunkTake { { 1, 2, 3 }, "Stage hunk", "Discard hunk" } },
        { "some lines", working, { 2 }, std::nullopt, HunkTake { { 2 }, "Stage lines", "Discard lines" } },
        { "pointer elsewhere", working, { 2 }, Block { 6, 6 }, HunkTake { { 6 }, "Stage hunk", "Discard hunk" } },
        { "pointer on the choice", working, { 2 }, Block { 1, 3 }, HunkTake { { 2 }, "Stage lines", "Discard lines" } },
        { "only the pointer", staged, {}, Block { 1, 3 }, HunkTake { { 1, 2, 3 }, "Unstage hunk", "" } },
        { "nothing", working, {}, std::nullopt, std::nullopt },
        { "nothing offered", HunkOffer::none(), { 1 }, std::nullopt, std::nullopt },
    };
    for (const Case& row : table)
        EXPECT_EQ(row.offer.button(rows, row.chosen, row.pointed), row.take) << row.name;
    // The double negation expects canDiscard() to be true.
    EXPECT_FALSE(working.button(rows, { 2 }, std::nullopt)->canDiscard() == false);
}

TEST(HunkOfferTest, MenuListsLinesThenHunkThenTheirDiscards)
{
    using Block = DiffBlocks::Block;
    EXPECT_EQ(working.menu(rows, { 2 }, std::nullopt),
        (QList<HunkMenuItem> { { "Stage lines", { 2 }, false }, { "Stage hunk", { 1, 2, 3 }, false },
            { "Discard lines", { 2 }, true }, { "Discard hunk", { 1, 2, 3 }, true } }));
    // The order of choosing does not matter: 3, 2, 1 is the whole block, so the entries for lines
    // would repeat those for the hunk and are left out.
    EXPECT_EQ(working.menu(rows, { 3, 2, 1 }, std::nullopt),
        (QList<HunkMenuItem> { { "Stage hunk", { 1, 2, 3 }, false }, { "Discard hunk", { 1, 2, 3 }, true } }));
    // Choice and pointer are used side by side here: the lines entry takes row 2, the hunk entry
    // the pointed row 6.
    EXPECT_EQ(staged.menu(rows, { 2 }, Block { 6, 6 }),
        (QList<HunkMenuItem> { { "Unstage lines", { 2 }, false }, { "Unstage hunk", { 6 }, false } }));
    EXPECT_TRUE(working.menu(rows, {}, std::nullopt).isEmpty());
    EXPECT_TRUE(working.menu(rows, { 0 }, std::nullopt).size() == 2);
    EXPECT_TRUE(HunkOffer::none().menu(rows, { 2 }, Block { 1, 3 }).isEmpty());
}

TEST(HunkPatchTest, EmptySelectionIsRefused)
{
    const QList<PatchLine> lines = diffLines({ " a", "-b", "+c" });
    // No rows, a context row alone, and indexes outside the three lines all leave nothing to
    // change, which must throw instead of giving an empty patch.
    for (const QList<int>& chosen : { QList<int>(), QList<int> { 0 }, QList<int> { -1, 7 } })
        EXPECT_THROW(
            HunkPatch::forRows(lines, chosen, GitPath::fromText("f.txt"), PatchAction::Stage), ArgumentException);
}

struct PatchCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    std::string name;
    QList<PatchLine> lines;
    QList<int> chosen;
    PatchAction action;
    QString patch;
};

[[maybe_unused]] void PrintTo(const PatchCase& test, std::ostream* out)
{
    *out << test.name;
}

class HunkPatchTextTest : public testing::TestWithParam<PatchCase> { };

// The rows are indexes into the display lines, as the diff view hands them over.
TEST_P(HunkPatchTextTest, WritesThePatch)
{
    // Headers drop out and separators come in here, so in "context_stops_at_separator" row 3 is
    // "+c", after " a", "-b" and the separator.
    const QList<PatchLine> shown
        = DiffPresentationBuilder::build(FileDiff { .lines = GetParam().lines }, "f.txt").lines;
    EXPECT_EQ(HunkPatch::forRows(shown, GetParam().chosen, GitPath::fromText("f.txt"), GetParam().action).toStdString(),
        GetParam().patch.toStdString());
}

QList<PatchLine> noNewlineCase()
{
    // Only "+y" is chosen from this, but the old "x" has no newline and needs one before a line
    // can follow. The patch therefore removes x and adds it again, although neither of those rows
    // was chosen.
    QList<PatchLine> lines = diffLines({ "@@ -1 +1,2 @@", "-x", "+x", "+y" });
    lines[1].noNewline = true;
    lines[3].noNewline = true;
    return lines;
}

QList<PatchLine> carriageReturnCase()
{
    // In "-a" the carriage return belongs to the line ending and is kept in the flag; in "+b\r" it
    // is the last character of a text without newline. The patch must write both.
    QList<PatchLine> lines = diffLines({ "@@ -1 +1 @@", "-a", "+b\r" });
    lines[1].hasCarriageReturn = true;
    lines[2].noNewline = true;
    return lines;
}

const QString header = "diff --git a/f.txt b/f.txt\n--- a/f.txt\n+++ b/f.txt\n";

// Forward patches turn unchosen removals into context and leave out unchosen additions; reverse
// ones (unstage, discard) do the opposite. At most three context lines surround a change. In
// "unchosen_addition_left_out" the lines b, c and the unchosen removal d are context, x is gone,
// and the header becomes -2,3 +2,4. In the cases with two hunks the second starts at 11 on the new
// side, as the first adds one line.
INSTANTIATE_TEST_SUITE_P(Patches, HunkPatchTextTest,
    testing::Values(PatchCase { "stage_added_row", diffLines({ "@@ -1 +1 @@", "-a", "+b" }), { 1 }, PatchAction::Stage,
                        header + "@@ -1,1 +1,2 @@\n a\n+b\n" },
        PatchCase { "unstage_removed_row", diffLines({ "@@ -1 +1 @@", "-a", "+b" }), { 0 }, PatchAction::Unstage,
            header + "@@ -1,2 +1,1 @@\n-a\n b\n" },
        PatchCase { "discard_added_row", diffLines({ "@@ -1 +1 @@", "-a", "+b" }), { 1 }, PatchAction::Discard,
            header + "@@ -0,0 +1,1 @@\n+b\n" },
        PatchCase { "context_stops_at_separator",
            diffLines({ "@@ -1,2 +1,2 @@", " a", "-b", "@@ -8,2 +8,3 @@", "+c", " d", " e", " f", " g" }), { 3 },
            PatchAction::Stage, header + "@@ -8,3 +8,4 @@\n+c\n d\n e\n f\n" },
        PatchCase { "unchosen_addition_left_out", diffLines({ "@@ -1,3 +1,5 @@", " a", " b", " c", "+x", "-d", "+e" }),
            { 5 }, PatchAction::Stage, header + "@@ -2,3 +2,4 @@\n b\n c\n d\n+e\n" },
        PatchCase { "empty_old_file", diffLines({ "@@ -0,0 +1,2 @@", "+a", "+b" }), { 0, 1 }, PatchAction::Stage,
            header + "@@ -0,0 +1,2 @@\n+a\n+b\n" },
        PatchCase { "every_line_deleted", diffLines({ "@@ -1,2 +0,0 @@", "-a", "-b" }), { 0, 1 }, PatchAction::Stage,
            header + "@@ -1,2 +0,0 @@\n-a\n-b\n" },
        PatchCase { "no_final_newline", noNewlineCase(), { 2 }, PatchAction::Stage,
            header + "@@ -1,1 +1,2 @@\n-x\n\\ No newline at end of file\n+x\n+y\n\\ No newline at end of file\n" },
        PatchCase { "carriage_return_at_end", carriageReturnCase(), { 1 }, PatchAction::Stage,
            header + "@@ -1,1 +1,2 @@\n a\r\n+b\r\n\\ No newline at end of file\n" },
        PatchCase { "two_hunks_forward",
            diffLines({ "@@ -1,2 +1,3 @@", " a", "+b", " c", "@@ -10,2 +11,1 @@", " j", "-k" }), { 1, 5 },
            PatchAction::Stage, header + "@@ -1,2 +1,3 @@\n a\n+b\n c\n@@ -10,2 +11,1 @@\n j\n-k\n" },
        PatchCase { "two_hunks_reverse",
            diffLines({ "@@ -1,2 +1,3 @@", " a", "+b", " c", "@@ -10,2 +11,1 @@", " j", "-k" }), { 1, 5 },
            PatchAction::Unstage, header + "@@ -1,2 +1,3 @@\n a\n+b\n c\n@@ -10,2 +11,1 @@\n j\n-k\n" }),
    Orvo::Tests::CaseName());

} // namespace

} // namespace HunkOfferTests
