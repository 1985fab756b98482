/*
 * Covers reading LFS pointers, from bare lines and from the two sides of a diff, and finding
 * blocks of adjacent changed rows. A last test checks equality and hashing of diff records through
 * sets. Small builders turn texts or a string of markers into patch lines, so that the expected
 * row numbers can be read off the string.
 */
#include "Domain/Diff/DiffBlocks.h"
#include "Domain/Diff/FileDiff.h"
#include "Domain/Diff/LfsPointer.h"

#include "Support/CaseNames.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const QString version = LfsPointer::versionLine();
// Sixty-four lower-case hex digits, the length of a SHA-256. Cases below shorten it, lengthen it
// or change its case to get an invalid oid.
const QString digits = "4d7a214614ab2935c943f9e0ff69d22eadbb8f32b1258daaa5e2ca24d17e2393";

struct ParseCase {
    std::string name;
    QStringList lines;
    // Empty when the lines must be rejected.
    std::optional<LfsPointer> pointer;
};

// Found by gtest through argument-dependent lookup, which is why it sits in the namespace of its
// type. It prints the input lines when a case fails.
[[maybe_unused]] void PrintTo(const ParseCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.lines);
}

class LfsPointerParseTest : public testing::TestWithParam<ParseCase> { };

TEST_P(LfsPointerParseTest, ReadsOnlyValidPointers)
{
    EXPECT_EQ(LfsPointer::parse(GetParam().lines), GetParam().pointer);
}

// 9223372036854775807 is the largest signed 64-bit value and is accepted; one more must be
// refused, not wrapped to a negative size. Extension lines between the version and the oid are
// accepted and set the extended flag, but a line such as "foo-bar" in that place makes the whole
// pointer invalid.
INSTANTIATE_TEST_SUITE_P(Pointers, LfsPointerParseTest,
    testing::Values(ParseCase { "plain", { version, "oid sha256:" + digits, "size 12345" },
                        LfsPointer { .oid = digits, .size = 12345, .extended = false } },
        ParseCase { "two_extensions",
            { version, "ext-0-foo sha256:" + digits, "ext-1-bar sha256:" + digits, "oid sha256:" + digits, "size 0" },
            LfsPointer { .oid = digits, .size = 0, .extended = true } },
        ParseCase { "too_few_lines", { version, "oid sha256:" + digits }, std::nullopt },
        ParseCase {
            "other_version", { "version https://example.com/v1", "oid sha256:" + digits, "size 1" }, std::nullopt },
        ParseCase { "63_digits", { version, "oid sha256:" + digits.left(63), "size 1" }, std::nullopt },
        ParseCase { "65_digits", { version, "oid sha256:" + digits + "a", "size 1" }, std::nullopt },
        ParseCase { "upper_case", { version, "oid sha256:" + digits.toUpper(), "size 1" }, std::nullopt },
        ParseCase { "size_with_letter", { version, "oid sha256:" + digits, "size 12a" }, std::nullopt },
        ParseCase { "negative_size", { version, "oid sha256:" + digits, "size -1" }, std::nullopt },
        ParseCase { "empty_size", { version, "oid sha256:" + digits, "size " }, std::nullopt },
        ParseCase { "size_too_large", { version, "oid sha256:" + digits, "size 9223372036854775808" }, std::nullopt },
        ParseCase { "largest_size", { version, "oid sha256:" + digits, "size 9223372036854775807" },
            LfsPointer { .oid = digits, .size = 9223372036854775807LL, .extended = false } },
        ParseCase { "not_an_extension", { version, "foo-bar", "oid sha256:" + digits, "size 1" }, std::nullopt }),
    Orvo::Tests::CaseName());

QList<PatchLine> diffLines(QChar kind, const QStringList& texts)
{
    // A hunk header comes first and each text gets its marker in front, as in a real patch, so
    // "size 7" becomes "+size 7". sides() has to cope with both before the lines can be parsed.
    QList<PatchLine> lines { PatchLine { .kind = u'h', .text = "@@ -0,0 +1,3 @@" } };
    for (const QString& text : texts)
        lines.append(PatchLine { .kind = kind, .text = QString(kind) + text });
    return lines;
}

TEST(LfsPointerTest, SidesOfAnAddedPointerAndOfTextTurnedPointer)
{
    const QStringList pointer { version, "oid sha256:" + digits, "size 7" };
    const auto added = LfsPointer::sides(diffLines(u'+', pointer));
    ASSERT_TRUE(added);
    EXPECT_FALSE(added->oldPointer);
    EXPECT_EQ(added->newPointer, (LfsPointer { .oid = digits, .size = 7 }));

    const auto deleted = LfsPointer::sides(diffLines(u'-', pointer));
    ASSERT_TRUE(deleted);
    EXPECT_TRUE(deleted->oldPointer);
    EXPECT_FALSE(deleted->newPointer);

    QList<PatchLine> textToPointer = diffLines(u'-', { "hello" });
    // mid(1) leaves out the second header, giving one hunk with a deleted text line and three
    // added pointer lines. The new side alone would parse, but the old side is not a pointer, so
    // there is no result.
    textToPointer.append(diffLines(u'+', pointer).mid(1));
    EXPECT_FALSE(LfsPointer::sides(textToPointer));
    EXPECT_FALSE(LfsPointer::sides(diffLines(u'+', { "just text" })));
    EXPECT_FALSE(LfsPointer::sides({}));
}

QList<PatchLine> rows(const QString& kinds)
{
    // One row per character. Rows of the same kind come out equal, which the set test at the end
    // relies on.
    QList<PatchLine> lines;
    for (const QChar kind : kinds)
        lines.append(PatchLine { .kind = kind, .text = QString(kind == u'h' ? u'x' : kind) });
    return lines;
}

TEST(DiffBlocksTest, BlockAroundARow)
{
    // Rows 1 to 4 form the first block, 5 is context, 6 a header and 7 a block of its own. A block
    // takes in deletions and additions together, and both of its ends are inclusive. Rows -1 and 9
    // lie outside the list and give no block.
    const QList<PatchLine> lines = rows(" --++ h+ ");
    using Block = DiffBlocks::Block;
    const std::pair<int, std::optional<Block>> table[] = {
        { 0, std::nullopt },
        { 1, Block { 1, 4 } },
        { 2, Block { 1, 4 } },
        { 4, Block { 1, 4 } },
        { 5, std::nullopt },
        { 6, std::nullopt },
        { 7, Block { 7, 7 } },
        { -1, std::nullopt },
        { 9, std::nullopt },
    };
    for (const auto& [row, block] : table)
        EXPECT_EQ(DiffBlocks::at(lines, row), block) << row;
}

TEST(DiffBlocksTest, WholeBlock)
{
    // The blocks are rows 1 to 4 and 6 to 7. The order of the chosen rows does not matter, but {
    // 1, 2, 3, 3 } fails although it has four entries, because row 4 is missing. Rows from two
    // blocks fail as well, and so does an empty choice.
    const QList<PatchLine> lines = rows(" --++ +- ");
    const std::pair<QList<int>, bool> table[] = {
        { { 1, 2, 3, 4 }, true },
        { { 4, 3, 2, 1 }, true },
        { { 1, 2, 3 }, false },
        { { 1, 2, 3, 4, 6 }, false },
        { { 1, 2, 3, 3 }, false },
        { { 6, 7 }, true },
        { {}, false },
        { { 0 }, false },
    };
    for (const auto& [chosen, whole] : table)
        EXPECT_EQ(DiffBlocks::isWhole(lines, chosen), whole) << chosen.size();
}

TEST(DiffRecordsTest, EqualRecordsHashAlikeAndLfsContentCountsForEquality)
{
    const FileDiff diff { .metadata = { FileDiffMetadata { .path = GitPath::fromText("a.txt"), .status = "M" } },
        .lines = rows(" -+") };
    FileDiff lfs = diff;
    lfs.isLfsContent = true;
    EXPECT_TRUE(FileDiff::hasSameContent(diff, lfs));
    EXPECT_NE(diff, lfs);
    EXPECT_EQ(qHash(diff), qHash(FileDiff(diff)));
    // The repeated diff collapses while the one with the flag stays, which needs equal records to
    // hash alike and equality to see the flag.
    const QSet<FileDiff> set { diff, lfs, diff };
    EXPECT_EQ(set.size(), 2);
    const QList<PatchLine> list = rows(" -+- ");
    // Five rows of three distinct kinds leave three members.
    const QSet<PatchLine> lines { list.begin(), list.end() };
    EXPECT_EQ(lines.size(), 3);
}

} // namespace
