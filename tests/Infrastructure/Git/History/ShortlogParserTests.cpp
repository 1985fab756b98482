/*
 * Checks that shortlog lines made of a count, a tab, a name and an email in angle brackets become
 * contributors, and that other shapes are refused.
 */
#include "Infrastructure/Git/History/ShortlogParser.h"

#include "Domain/Errors/OrvoException.h"

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::Contributor;
using Orvo::Domain::FormatException;
using Orvo::Domain::GitIdentity;

TEST(ShortlogParserTest, ReadsRightAlignedCountsAndTheLastSeparator)
{
    // The name holds brackets of its own, so the email starts at the last opening one. The
    // carriage return and the blank line leave no trace.
    const QList<Contributor> people
        = ShortlogParser::parse("    12\tAnn <Dev> Smith <ann@example.com>\r\n\n     3\tBob <bob@example.com>\n");
    ASSERT_EQ(people.size(), 2);
    EXPECT_EQ(people[0],
        (Contributor {
            .identity = GitIdentity { .name = "Ann <Dev> Smith", .email = "ann@example.com" }, .commits = 12 }));
    EXPECT_EQ(people[1].identity.name, "Bob");
    EXPECT_EQ(people[1].commits, 3);
}

TEST(ShortlogParserTest, RefusesMalformedLines)
{
    // The last count is all digits but exceeds 2147483647, the largest 32-bit int.
    for (const char* text : { "12 Ann <ann@example.com>\n", "12\tAnn ann@example.com\n", "12\tAnn <a@b> x\n",
             "x\tAnn <a@b>\n", "99999999999\tAnn <a@b>\n" })
        EXPECT_THROW(ShortlogParser::parse(QString::fromUtf8(text)), FormatException) << text;
    try {
        ShortlogParser::parse("12 Ann <a@b>");
    } catch (const FormatException& error) {
        EXPECT_EQ(error.message(), "Invalid shortlog line.");
    }
}
