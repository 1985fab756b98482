/*
 * Tests the rules for branch names: why a typed name is refused, whether two names can exist
 * together, and how a free name is made from a commit subject or id. Git stores branches as paths,
 * so "release" and "release/1.0" exclude each other, and many of the cases turn on that.
 * Comparisons with existing names ignore case throughout. The suggestion tests build on this,
 * since a suggested name must also avoid the names already taken.
 */
#include "Domain/Naming/BranchNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

TEST(BranchNamesTest, ErrorChecksRefRulesThenExistingNames)
{
    const QStringList existing = { QStringLiteral("main"), QStringLiteral("release"), QStringLiteral("feature/a") };
    // An empty expected text means no error. The typed name is trimmed first, so "  main  "
    // collides with main, while a space inside is an error of its own. Messages repeat the typed
    // spelling but quote the existing branch as it is stored. The branch being renamed no longer
    // blocks a name beneath it, though it must be given in its exact case: "release" frees
    // release/1.0, "RELEASE" does not.
    const struct {
        QString name;
        std::optional<QString> renamed;
        QString expected;
    } cases[] = {
        { QStringLiteral("Main"), std::nullopt, QStringLiteral("A branch with this name already exists.") },
        { QStringLiteral("  main  "), std::nullopt, QStringLiteral("A branch with this name already exists.") },
        { QStringLiteral("main"), QStringLiteral("main"), QStringLiteral("A branch with this name already exists.") },
        { QStringLiteral("release/1.0"), std::nullopt,
            QStringLiteral("A branch cannot be named release/1.0 while release exists.") },
        { QStringLiteral("RELEASE/1.0"), std::nullopt,
            QStringLiteral("A branch cannot be named RELEASE/1.0 while release exists.") },
        { QStringLiteral("feature"), std::nullopt,
            QStringLiteral("A branch cannot be named feature while feature/a exists.") },
        { QStringLiteral("release/1.0"), QStringLiteral("release"), QString() },
        { QStringLiteral("release/1.0"), QStringLiteral("RELEASE"),
            QStringLiteral("A branch cannot be named release/1.0 while release exists.") },
        { QStringLiteral("releases"), std::nullopt, QString() },
        { QStringLiteral("   "), std::nullopt, QString() },
        { QStringLiteral("my branch"), std::nullopt, QStringLiteral("Branch names cannot contain spaces.") },
        { QStringLiteral("x.lock"), std::nullopt,
            QStringLiteral("A branch name cannot start with '-' or '/', or end with '/', '.' or '.lock'.") },
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(BranchNames::error(entry.name, existing, entry.renamed), entry.expected) << entry.name.toStdString();
    }
}

TEST(BranchNamesTest, ValidityNeedsANonBlankName)
{
    const QStringList existing = { QStringLiteral("main"), QStringLiteral("topic") };
    EXPECT_TRUE(BranchNames::isValid(u"feature/login", existing));
    // A blank name produces no error text, so that an untouched field shows no complaint; validity
    // has to reject it separately.
    EXPECT_FALSE(BranchNames::isValid(u"  ", existing));
    EXPECT_FALSE(BranchNames::isValid(u"MAIN", existing));
    EXPECT_TRUE(BranchNames::isValidRename(u"topic/x", QStringLiteral("topic"), existing));
    // A rename that changes just the case is refused, as the old name still counts as taken.
    EXPECT_FALSE(BranchNames::isValidRename(u"Topic", QStringLiteral("topic"), existing));
    EXPECT_FALSE(BranchNames::isValidRename(u"", QStringLiteral("topic"), existing));
}

TEST(BranchNamesTest, Nests)
{
    // The relation works in both directions and ignores case. It needs a slash right after the
    // shorter name, so "a" does not nest with "ab", and equal or empty names do not nest either.
    EXPECT_TRUE(BranchNames::nests(u"a", u"a/b"));
    EXPECT_TRUE(BranchNames::nests(u"A/b", u"a"));
    EXPECT_FALSE(BranchNames::nests(u"a", u"a"));
    EXPECT_FALSE(BranchNames::nests(u"a", u"ab"));
    EXPECT_FALSE(BranchNames::nests(u"", u"a"));
}

TEST(BranchNamesTest, UniqueName)
{
    // Numbering starts at 2. Here fix is taken and FIX-2 blocks fix-2 despite its case, so the
    // result is fix-3.
    EXPECT_EQ(BranchNames::uniqueName(QStringLiteral("fix"), { QStringLiteral("fix"), QStringLiteral("FIX-2") }),
        QStringLiteral("fix-3"));
    // The plain name is free, so a taken fix-2 does not matter.
    EXPECT_EQ(BranchNames::uniqueName(QStringLiteral("fix"), { QStringLiteral("fix-2") }), QStringLiteral("fix"));
    // The wanted spelling is kept even though the clash was found without regard to case.
    EXPECT_EQ(BranchNames::uniqueName(QStringLiteral("Fix"), { QStringLiteral("fIX") }), QStringLiteral("Fix-2"));
}

TEST(BranchNamesTest, SuggestMakesANameOfTheSubjectWords)
{
    const struct {
        QString subject;
        QString expected;
    } cases[] = {
        { QString::fromUtf16(u"Fix crash when saving \u00DCberpr\u00FCfung files!"),
            QStringLiteral("fix-crash-when-saving-uberprufung-files") },
        { QStringLiteral("!!! ... ???"), QStringLiteral("from-abc1234") },
        { QString(), QStringLiteral("from-abc1234") },
        { QStringLiteral("one two three four five six seven eight"), QStringLiteral("one-two-three-four-five-six") },
        { QStringLiteral("one two three four five six"), QStringLiteral("one-two-three-four-five-six") },
        { QString::fromUtf16(u"\u0110or\u0111e Bal\u0161evi\u0107"), QStringLiteral("dorde-balsevic") },
        { QString::fromUtf16(u"Stra\u00DFe \u65E5\u672C x"), QStringLiteral("stra-e-x") },
        { QString::fromUtf16(u"emoji \U0001F600 ok"), QStringLiteral("emoji-ok") },
        { QStringLiteral("  v2.0: Add_API  "), QStringLiteral("v2-0-add-api") },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(BranchNames::suggest(entry.subject, QStringLiteral("abc1234")), entry.expected)
            << entry.subject.toStdString();
}

TEST(BranchNamesTest, SuggestForAndKeptUseTheShortIdAndStayUnique)
{
    // Unlike suggest(), these two take the full id and shorten it to seven characters themselves.
    const QString id = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    EXPECT_EQ(BranchNames::suggestFor(u"!!!", id, {}), QStringLiteral("from-0123456"));
    EXPECT_EQ(
        BranchNames::suggestFor(u"Add login", id, { QStringLiteral("add-login") }), QStringLiteral("add-login-2"));
    // The taken name differs in case alone, which is enough to call for the suffix.
    EXPECT_EQ(
        BranchNames::suggestKept(id, { QStringLiteral("KEPT-FROM-0123456") }), QStringLiteral("kept-from-0123456-2"));
}
