/*
 * Checks the list of co-authors offered to the user: how it is ranked from past commits and how
 * typed text narrows it. Ranking comes first, and its result is the input for searching. One
 * shared history feeds both tests, so a changed row there alters several expected texts.
 */
#include "Domain/Naming/CoAuthorChoices.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

GitIdentity person(const char* name, const char* email)
{
    return GitIdentity { .name = QString::fromUtf8(name), .email = QString::fromUtf8(email) };
}

// Joins the people into one string, so a single comparison covers members, spelling and order.
std::string names(const QList<GitIdentity>& people)
{
    QStringList shown;
    for (const GitIdentity& identity : people)
        shown.append(identity.display());
    return shown.join(QStringLiteral(", ")).toStdString();
}

// Rows are grouped by address without regard to case: Me has four, Bo three, Ada two, Cy and Dee
// one each. The name shown is the one from the first row of a group. A row without a name or with
// an unusable address is dropped.
const QList<GitIdentity> history {
    person("Ada", "ada@example.com"),
    person("Bo", "bo@example.com"),
    person("Ada Lovelace", "ADA@example.com"),
    person("Cy", "cy@example.com"),
    person("Bo", "bo@example.com"),
    person("Bo B.", "BO@example.com"),
    person("Me", "me@example.com"),
    person("No Address", "nowhere"),
    person("", "empty@example.com"),
    person("Dee", "dee@example.com"),
    person("Me", "me@example.com"),
    person("Me", "me@example.com"),
    person("Me", "me@example.com"),
};

} // namespace

TEST(CoAuthorChoicesTest, RanksByFrequencyWithoutTheUserAndUnwritableIdentities)
{
    // The user is left out by address, although both the name and the case differ from the
    // history.
    EXPECT_EQ(names(CoAuthorChoices::rank(history, person("Myself", "ME@example.com"))),
        "Bo <bo@example.com>, Ada <ada@example.com>, Cy <cy@example.com>, Dee <dee@example.com>");
    // Cy and Dee are tied and keep the order of the history.
    EXPECT_EQ(names(CoAuthorChoices::rank(history, std::nullopt)),
        "Me <me@example.com>, Bo <bo@example.com>, Ada <ada@example.com>, Cy <cy@example.com>, "
        "Dee <dee@example.com>");
    EXPECT_TRUE(CoAuthorChoices::rank({}, std::nullopt).isEmpty());
}

TEST(CoAuthorChoicesTest, FindsByTextOrByTypedIdentity)
{
    const QList<GitIdentity> people = CoAuthorChoices::rank(history, std::nullopt);
    // Typed text is trimmed and matched without case; empty text returns the whole list. A
    // complete identity is looked up by address, giving the listed spelling if known and otherwise
    // the typed person as the sole result.
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        { "  ADA ", "Ada <ada@example.com>" },
        { "example.com",
            "Me <me@example.com>, Bo <bo@example.com>, Ada <ada@example.com>, Cy <cy@example.com>, "
            "Dee <dee@example.com>" },
        { "",
            "Me <me@example.com>, Bo <bo@example.com>, Ada <ada@example.com>, Cy <cy@example.com>, "
            "Dee <dee@example.com>" },
        { "Someone <BO@example.com>", "Bo <bo@example.com>" },
        { "New Person <new@example.com>", "New Person <new@example.com>" },
        { "zzz", "" },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(names(CoAuthorChoices::find(people, QString::fromUtf8(entry.typed))), entry.expected) << entry.typed;
}
