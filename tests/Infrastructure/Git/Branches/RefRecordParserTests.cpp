/*
 * Feeds single NUL-separated ref lines to the two parsers and compares the records or the error
 * they give back. Branch lines must have exactly five parts and remote lines exactly three;
 * carriage returns at the end are dropped before the last part is judged. The tables hold the
 * lines and the parameterized tests run them, with one plain test for well-formed remote lines.
 */
#include "Infrastructure/Git/Branches/BranchRefParser.h"
#include "Infrastructure/Git/Branches/RemoteRefParser.h"

#include "Domain/Errors/OrvoException.h"
#include "Support/CaseNames.h"
#include "Support/ObjectIds.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using Orvo::Tests::sampleObjectId;

namespace {

// A line that may hold NUL characters.
template <qsizetype N> QString line(const char (&text)[N])
{
    // N counts the literal's closing NUL, so N - 1 drops just that one: "\0\0\0\0" has N = 5 and
    // gives four separators, hence five empty parts. Without the explicit length the text would
    // end at the first NUL. In a literal, a digit from 0 to 7 right after \0 would join the
    // escape.
    return QString::fromUtf8(text, N - 1);
}

struct BranchCase {
    const char* name;
    QString line;
    // In line order: ref name, object id, upstream, symbolic target, and whether the last part is
    // "*"; a space or an empty part gives false.
    BranchRefRecord expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; otherwise a failure would print raw bytes.
[[maybe_unused]] void PrintTo(const BranchCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.line);
}

class BranchRefLines : public testing::TestWithParam<BranchCase> { };

TEST_P(BranchRefLines, AreSplitIntoTheirFiveParts)
{
    EXPECT_EQ(BranchRefParser::parse(GetParam().line), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BranchRefLines,
    testing::Values(
        BranchCase { "CurrentWithUpstream",
            QStringLiteral("refs/heads/main") + QChar(u'\0') + sampleObjectId + QChar(u'\0')
                + QStringLiteral("refs/remotes/origin/main") + QChar(u'\0') + QChar(u'\0') + QStringLiteral("*"),
            { QStringLiteral("refs/heads/main"), sampleObjectId, QStringLiteral("refs/remotes/origin/main"), {},
                true } },
        BranchCase { "CarriageReturnLineEnd",
            QStringLiteral("refs/heads/main") + QChar(u'\0') + sampleObjectId + QChar(u'\0')
                + QStringLiteral("refs/remotes/origin/main") + QChar(u'\0') + QChar(u'\0') + QStringLiteral("*\r\r"),
            { QStringLiteral("refs/heads/main"), sampleObjectId, QStringLiteral("refs/remotes/origin/main"), {},
                true } },
        BranchCase { "OtherBranchWithoutUpstream",
            QStringLiteral("refs/heads/topic") + QChar(u'\0') + sampleObjectId + QChar(u'\0') + QChar(u'\0')
                + QChar(u'\0') + QStringLiteral(" "),
            { QStringLiteral("refs/heads/topic"), sampleObjectId, {}, {}, false } },
        BranchCase { "SymbolicRef",
            QStringLiteral("refs/remotes/origin/HEAD") + QChar(u'\0') + sampleObjectId + QChar(u'\0') + QChar(u'\0')
                + QStringLiteral("refs/remotes/origin/main") + QChar(u'\0'),
            { QStringLiteral("refs/remotes/origin/HEAD"), sampleObjectId, {},
                QStringLiteral("refs/remotes/origin/main"), false } },
        BranchCase { "AllEmpty", line("\0\0\0\0"), {} }),
    Orvo::Tests::CaseName());

struct RefRecordMalformedCase {
    const char* name;
    QString line;
    // Picks the parser, and with it the sentence expected in the error.
    bool branch;
};

[[maybe_unused]] void PrintTo(const RefRecordMalformedCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.line);
}

class MalformedRefLines : public testing::TestWithParam<RefRecordMalformedCase> { };

TEST_P(MalformedRefLines, FailWithTheirFormatSentence)
{
    const RefRecordMalformedCase& c = GetParam();
    try {
        if (c.branch)
            BranchRefParser::parse(c.line);
        else
            RemoteRefParser::parse(c.line);
        // Reached only when parse returned normally. An exception of another type passes the
        // handler below and fails the test too.
        FAIL() << "no error";
    } catch (const FormatException& error) {
        EXPECT_EQ(error.message(),
            c.branch ? QStringLiteral("Invalid branch record.") : QStringLiteral("Invalid remote ref."));
    }
}

// A part count is the number of NULs plus one, so a closing NUL adds an empty part: "a\0id\0\0"
// has four, one too few for a branch and one too many for a remote ref.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedRefLines,
    testing::Values(RefRecordMalformedCase { "BranchFourParts", line("refs/heads/a\0id\0\0"), true },
        RefRecordMalformedCase { "BranchSixParts", line("refs/heads/a\0id\0\0\0*\0"), true },
        RefRecordMalformedCase { "BranchEmptyLine", QString(), true },
        RefRecordMalformedCase { "BranchCarriageReturnOnly", QStringLiteral("\r"), true },
        RefRecordMalformedCase { "RemoteTwoParts", line("refs/heads/a\0id"), false },
        RefRecordMalformedCase { "RemoteFourParts", line("refs/heads/a\0id\0\0"), false },
        RefRecordMalformedCase { "RemoteEmptyLine", QString(), false }),
    Orvo::Tests::CaseName());

TEST(RemoteRefLines, TellSymbolicRefsFromPlainOnes)
{
    // The parentheses around the expected record keep its commas from splitting the macro's
    // arguments.
    EXPECT_EQ(RemoteRefParser::parse(line("refs/remotes/origin/HEAD\0abc\0refs/remotes/origin/main\r")),
        (RemoteRefRecord { QStringLiteral("refs/remotes/origin/HEAD"), QStringLiteral("abc"), true }));
    // The third part is only "\r", which must count as empty, or a plain ref would be taken for a
    // symbolic one.
    EXPECT_EQ(RemoteRefParser::parse(line("refs/heads/main\0abc\0\r")),
        (RemoteRefRecord { QStringLiteral("refs/heads/main"), QStringLiteral("abc"), false }));
}

} // namespace
