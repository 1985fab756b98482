/*
 * Checks how the conflict-marker-size attribute is read from git for a set of paths and turned
 * into a table from path key to size. The first tests run read against a repository, a plain
 * folder or a git that does not exist; the later ones feed parseSize and parse with fixed values,
 * so cut-off output can be tried without a process. A path without a usable size has no entry,
 * while a failed git throws, which keeps the two apart for the caller.
 */
#include "Infrastructure/Git/Conflicts/ConflictMarkerSizes.h"

#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/StatusRows.h"
#include "Support/TestRepository.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::GitPath;
using Orvo::Tests::pathOf;
using Orvo::Tests::plainRunner;
using Orvo::Tests::TestRepository;

namespace {

// Uses the default git unless a test passes its own executable.
ConflictMarkerSizes sizes(std::shared_ptr<GitExecutable> executable = std::make_shared<GitExecutable>())
{
    return ConflictMarkerSizes(plainRunner(std::move(executable)));
}

TEST(ConflictMarkerSizesTest, ReadsPositiveSizesOnly)
{
    const TestRepository repository;
    repository.write(".gitattributes",
        "big.txt conflict-marker-size=10\n"
        "zero.txt conflict-marker-size=0\n"
        "huge.txt conflict-marker-size=99999999999\n"
        "set.txt conflict-marker-size\n"
        "unset.txt -conflict-marker-size\n"
        "word.txt conflict-marker-size=ten\n"
        "sign.txt conflict-marker-size=+9\n"
        "*.md conflict-marker-size=12\n"
        "name\\ with\\ space.txt conflict-marker-size=8\n");
    // big.txt is asked for twice and yields one entry. plain.txt matches no pattern, and
    // "docs/read me.md" gets its size from *.md in spite of its folder and space.
    const QHash<QString, int> result = sizes().read(repository.root(),
        { pathOf("big.txt"), pathOf("zero.txt"), pathOf("huge.txt"), pathOf("set.txt"), pathOf("unset.txt"),
            pathOf("word.txt"), pathOf("sign.txt"), pathOf("plain.txt"), pathOf("docs/read me.md"), pathOf("big.txt") },
        CancellationToken());
    // The other values are dropped, not clamped or replaced: zero, one too large for an int, the
    // bare and negated attribute, a word and a signed number.
    const QHash<QString, int> expected { { pathOf("big.txt").key(), 10 }, { pathOf("docs/read me.md").key(), 12 } };
    EXPECT_EQ(result, expected);
}

TEST(ConflictMarkerSizesTest, NoNameableKeyRunsNoGit)
{
    QTemporaryDir empty;
    // No git exists at this path, so trying to start it could not give a normal answer; the empty
    // results show that read returned before that.
    const ConflictMarkerSizes missing = sizes(std::make_shared<GitExecutable>(empty.filePath("git")));
    EXPECT_TRUE(missing.read(empty.path(), {}, CancellationToken()).isEmpty());
    EXPECT_TRUE(missing.read(empty.path(), { pathOf("bad\xFF.txt") }, CancellationToken()).isEmpty());
}

TEST(ConflictMarkerSizesTest, NonUtf8PathIsLeftOut)
{
    const TestRepository repository;
    // The pattern gives both paths a size, so the missing entry comes from the name: the byte FF
    // cannot occur in UTF-8.
    repository.write(".gitattributes", "* conflict-marker-size=9\n");
    const QHash<QString, int> result
        = sizes().read(repository.root(), { pathOf("bad\xFF.txt"), pathOf("good.txt") }, CancellationToken());
    EXPECT_EQ(result, (QHash<QString, int> { { pathOf("good.txt").key(), 9 } }));
}

TEST(ConflictMarkerSizesTest, GitFailureFailsTheRead)
{
    QTemporaryDir notRepository;
    // An empty table here would look as if no path set a size.
    EXPECT_THROW(sizes().read(notRepository.path(), { pathOf("a.txt") }, CancellationToken()), GitCommandException);
}

TEST(ConflictMarkerSizesTest, ParseSizeTable)
{
    EXPECT_EQ(ConflictMarkerSizes::parseSize("10"), 10);
    // The largest int is accepted and one more is refused instead of wrapping. Leading zeros are
    // allowed, but a leading space is not trimmed.
    EXPECT_EQ(ConflictMarkerSizes::parseSize("2147483647"), 2147483647);
    EXPECT_EQ(ConflictMarkerSizes::parseSize("2147483648"), std::nullopt);
    EXPECT_EQ(ConflictMarkerSizes::parseSize("unspecified"), std::nullopt);
    EXPECT_EQ(ConflictMarkerSizes::parseSize(" 7"), std::nullopt);
    EXPECT_EQ(ConflictMarkerSizes::parseSize(""), std::nullopt);
    EXPECT_EQ(ConflictMarkerSizes::parseSize("0"), std::nullopt);
    EXPECT_EQ(ConflictMarkerSizes::parseSize("007"), 7);
}

// Ends each item with a NUL, the last one too, as complete output would; the cut-off cases are
// built by leaving items out or adding bytes after it.
QByteArray fields(std::initializer_list<QByteArray> items)
{
    QByteArray out;
    for (const QByteArray& item : items)
        out += item + '\0';
    return out;
}

struct OutputCase {
    const char* name;
    QByteArray output;
    QHash<QString, int> sizes;
};

[[maybe_unused]] void PrintTo(const OutputCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.output);
}

class ConflictMarkerSizesOutput : public testing::TestWithParam<OutputCase> { };

TEST_P(ConflictMarkerSizesOutput, TakesCompleteGroupsOnly)
{
    EXPECT_EQ(ConflictMarkerSizes::parse(GetParam().output), GetParam().sizes);
}

const QByteArray attribute = "conflict-marker-size";

// A group is path, attribute and value, and counts once the NUL after its value has arrived. The
// trailing "12" is dropped because it might be the start of a longer number such as 120. In
// ValueNotAscii the 1 is followed by a digit from another script, which must not be read as 10.
INSTANTIATE_TEST_SUITE_P(Cases, ConflictMarkerSizesOutput,
    testing::Values(OutputCase { "Empty", "", {} },
        OutputCase { "TwoGroups", fields({ "a", attribute, "10", "b c", attribute, "unspecified" }),
            { { pathOf("a").key(), 10 } } },
        OutputCase { "LastGroupWithoutItsValue", fields({ "a", attribute, "10", "b", attribute }),
            { { pathOf("a").key(), 10 } } },
        OutputCase { "LastValueWithoutItsNul", fields({ "a", attribute, "10", "b", attribute }) + "12",
            { { pathOf("a").key(), 10 } } },
        OutputCase { "OnlyAPathCutShort", QByteArray("a"), {} },
        OutputCase { "ValueNotAscii", fields({ "a", attribute, "1\xD9\xA0" }), {} }),
    Orvo::Tests::CaseName());

} // namespace
