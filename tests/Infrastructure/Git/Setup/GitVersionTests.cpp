/*
 * Checks the reading of git's version line and the minimum version built on it.
 * GitVersion::parse() turns a line into three numbers or throws a RepositoryException, and
 * GitVersionPolicy::require() adds the comparison with 2.43.0, so a line can fail as unreadable or
 * as too old. Fixed tables pin down the accepted forms and the borders, then the installed git and
 * 3000 random lines go through the same require().
 */
#include "Infrastructure/Git/Setup/GitVersion.h"

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Setup/GitVersionPolicy.h"
#include "Support/CaseNames.h"
#include "Support/TestRepository.h"

#include <QDir>

#include <gtest/gtest.h>

#include <random>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;

namespace {

// One line of version output and its outcome; an empty expected means that parsing must throw.
struct VersionCase {
    const char* name;
    const char* line;
    std::optional<GitVersionNumber> expected;
};

[[maybe_unused]] void PrintTo(const VersionCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.line);
}

class GitVersionParseTest : public testing::TestWithParam<VersionCase> { };

// Cases with a version return early; the rest must throw. Only RepositoryException is caught, so
// another exception type fails the test as well.
TEST_P(GitVersionParseTest, ReadsTheVersionOrFailsAsInvalid)
{
    const VersionCase& c = GetParam();
    const QString line = QString::fromUtf8(c.line);
    if (c.expected) {
        EXPECT_EQ(GitVersion::parse(line), *c.expected);
        return;
    }
    try {
        GitVersion::parse(line);
        FAIL() << "parsed " << c.line;
    } catch (const RepositoryException& error) {
        EXPECT_EQ(error.kind(), RepositoryError::InvalidGitVersion);
        // The message is the bare name of the kind, not a sentence that quotes the line.
        EXPECT_EQ(error.message(), QStringLiteral("InvalidGitVersion"));
    }
}

// The third part must start with digits, or be exactly "GIT", which counts as 0: "2.44.GIT" gives
// 2.44.0, but "2.43.GITx" fails. What follows the digits is ignored, so "2.45.0-rc1" gives 2.45.0.
// 2147483647 still fits an int, and one more is refused instead of wrapping. The bytes d9 a2 are
// the Arabic-Indic digit two in UTF-8: a digit to Unicode, but not accepted here.
INSTANTIATE_TEST_SUITE_P(Lines, GitVersionParseTest,
    testing::Values(VersionCase { "Release", "git version 2.43.0", GitVersionNumber { 2, 43, 0 } },
        VersionCase { "WindowsSuffix", "git version 2.43.0.windows.1", GitVersionNumber { 2, 43, 0 } },
        VersionCase { "AppleSuffix", "git version 2.39.3 (Apple Git-146)", GitVersionNumber { 2, 39, 3 } },
        VersionCase { "ReleaseCandidate", "git version 2.45.0-rc1", GitVersionNumber { 2, 45, 0 } },
        VersionCase { "DevelopmentBuild", "git version 2.44.GIT", GitVersionNumber { 2, 44, 0 } },
        VersionCase { "LargeNumbers", "git version 10.200.3000", GitVersionNumber { 10, 200, 3000 } },
        VersionCase { "LeadingZeros", "git version 02.043.007", GitVersionNumber { 2, 43, 7 } },
        VersionCase { "LargestInt", "git version 2147483647.0.0", GitVersionNumber { 2147483647, 0, 0 } },
        VersionCase { "TwoParts", "git version 2.43", std::nullopt },
        VersionCase { "LetterPatch", "git version 2.43.rc1", std::nullopt },
        VersionCase { "LowerCaseGit", "git version 2.43.git", std::nullopt },
        VersionCase { "GitWithSuffix", "git version 2.43.GITx", std::nullopt },
        VersionCase { "EmptyPatch", "git version 2.43.", std::nullopt },
        VersionCase { "PlusSign", "git version +2.43.0", std::nullopt },
        VersionCase { "TwoSpaces", "git version  2.43.0", std::nullopt },
        VersionCase { "SpaceInside", "git version 2 .43.0", std::nullopt },
        VersionCase { "EmptyMinor", "git version 2..0", std::nullopt },
        VersionCase { "BeyondInt", "git version 2147483648.0.0", std::nullopt },
        VersionCase { "HugePatch", "git version 2.43.99999999999", std::nullopt },
        VersionCase { "CapitalGit", "Git version 2.43.0", std::nullopt },
        VersionCase { "UpperCase", "GIT VERSION 2.43.0", std::nullopt },
        VersionCase { "NoNumber", "git version ", std::nullopt },
        VersionCase { "NoNumberNorSpace", "git version", std::nullopt }, VersionCase { "Empty", "", std::nullopt },
        VersionCase { "NoGitWord", "version 2.43.0", std::nullopt },
        VersionCase { "ArabicDigit", "git version \xd9\xa2.43.0", std::nullopt }),
    Orvo::Tests::CaseName());

} // namespace

TEST(GitVersionPolicyTest, RequiresAtLeastTheMinimum)
{
    EXPECT_EQ(GitVersionPolicy::MinimumVersion, (GitVersionNumber { 2, 43, 0 }));
    EXPECT_EQ(GitVersionPolicy::require(QStringLiteral("git version 2.43.0")), (GitVersionNumber { 2, 43, 0 }));
    EXPECT_EQ(
        GitVersionPolicy::require(QStringLiteral("git version 2.43.0.windows.1")), (GitVersionNumber { 2, 43, 0 }));
    // The major number decides first, so 3.0.0 passes although its minor number is below 43.
    EXPECT_EQ(GitVersionPolicy::require(QStringLiteral("git version 3.0.0")), (GitVersionNumber { 3, 0, 0 }));

    // Reading comes before comparing: "2.42.GIT" reads as 2.42.0 and is too old, while "2.42"
    // lacks its third part and is invalid, although its numbers are below the minimum too.
    const struct {
        const char* line;
        RepositoryError kind;
    } refused[] = {
        { "git version 2.42.9", RepositoryError::GitTooOld },
        { "git version 1.99.99", RepositoryError::GitTooOld },
        { "git version 2.42.GIT", RepositoryError::GitTooOld },
        { "git version 2.42", RepositoryError::InvalidGitVersion },
        { "not git", RepositoryError::InvalidGitVersion },
    };
    for (const auto& c : refused) {
        try {
            GitVersionPolicy::require(QString::fromUtf8(c.line));
            // Doesn't end the test, so the remaining lines are still tried.
            ADD_FAILURE() << "accepted " << c.line;
        } catch (const RepositoryException& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.line;
        }
    }
}

TEST(GitVersionPolicyTest, AcceptsTheGitOfThisMachine)
{
    const Orvo::Tests::GitOutput output = Orvo::Tests::TestRepository::runGit(QDir::tempPath(), { "--version" });
    // Without a successful run there is no version line worth judging.
    ASSERT_EQ(output.exitCode, 0);
    // require() takes a single line, so the output is cut to its first line before it is passed
    // on.
    const GitVersionNumber version = GitVersionPolicy::require(GitBytes::firstLine(output.standardOutput));
    EXPECT_TRUE(GitVersionPolicy::isSupported(version));
}

TEST(GitVersionPolicyTest, ArbitraryLinesGiveAVersionOrARepositoryError)
{
    std::mt19937 random(43);
    // Characters that valid lines are made of, plus signs and the non-ASCII digit U+0662, so many
    // lines come close to being valid.
    const QString alphabet = QStringLiteral("0123456789.GIT -+ ") + QChar(0x0662);
    for (int round = 0; round < 3000; ++round) {
        QString line = QStringLiteral("git version ");
        // Lengths run from 0 to 15, enough for a number too large for an int. Plain modulo on
        // mt19937 gives the same lines with any standard library.
        const int length = static_cast<int>(random() % 16);
        for (int i = 0; i < length; ++i)
            line += alphabet[static_cast<qsizetype>(random() % alphabet.size())];
        // Either outcome is fine, but an accepted version must meet the minimum, and an exception
        // of another type escapes the catch and fails the test.
        try {
            const GitVersionNumber version = GitVersionPolicy::require(line);
            EXPECT_TRUE(GitVersionPolicy::isSupported(version)) << line.toStdString();
        } catch (const RepositoryException& error) {
            EXPECT_TRUE(
                error.kind() == RepositoryError::InvalidGitVersion || error.kind() == RepositoryError::GitTooOld)
                << line.toStdString();
        }
    }
}
