/*
 * Checks the naming rules that RefNames applies to branches, tags and remotes. The function error
 * returns the sentence for the first broken rule, or an empty string, with the kind word worked
 * into it. Besides Git's own rules it covers names that Windows cannot store as files, since a ref
 * can become a path on disk. Further tests cover hasSafeCharacters, the ref prefixes and the
 * device names that error also relies on.
 */
#include "Domain/Naming/RefNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// Gives non-ASCII cases a QString from a UTF-16 literal. It stops at the first zero unit, so the
// case with U+0000 is put together from a QChar instead.
QString text(const char16_t* value)
{
    return QString::fromUtf16(value);
}

} // namespace

TEST(RefNamesTest, ErrorGivesTheFirstBrokenRule)
{
    const QString spaces = QStringLiteral("Branch names cannot contain spaces.");
    const QString ends = QStringLiteral("A branch name cannot start with '-' or '/', or end with '/', '.' or '.lock'.");
    const QString forbidden
        = QStringLiteral("Branch names cannot contain '..', '~', '^', ':', '?', '*', '[', '\\' or '@{'.");
    const QString partStart = QStringLiteral("Parts of a branch name cannot start with '.' or end with '.lock'.");
    const QString partDot = QStringLiteral("Parts of a branch name cannot end with '.' on Windows.");
    const QString device = QStringLiteral(
        "Parts of a branch name cannot be a name Windows keeps for a device, such as CON, NUL or COM1.");
    // Several entries break more than one rule and so fix the order: 100000 spaces report spaces
    // and not the length, and U+0000 before "nul" reports spaces and not the device. Control
    // characters and Unicode spaces share the spaces message, and an empty part as in "a//b" falls
    // under the forbidden one. ".lock" at the end of the whole name gives the ends message, but
    // inside, as in "a.lock/b", the one about parts.
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        { QStringLiteral("feature/login"), QString() },
        { QStringLiteral("feature/.hidden"), partStart },
        { QStringLiteral("a/con.txt"), device },
        { QStringLiteral("my branch"), spaces },
        { QStringLiteral("a..b"), forbidden },
        { QStringLiteral("x.lock"), ends },
        { QStringLiteral(".lock"), ends },
        { QStringLiteral("a.lock/b"), partStart },
        { QStringLiteral("a/b.lock/c"), partStart },
        { QStringLiteral("-x"), ends },
        { QStringLiteral("/x"), ends },
        { QStringLiteral("x/"), ends },
        { QStringLiteral("x."), ends },
        { QStringLiteral("a//b"), forbidden },
        { QStringLiteral("a@{b"), forbidden },
        { QStringLiteral("a@b"), QString() },
        { QStringLiteral("a~1"), forbidden },
        { QStringLiteral("a^"), forbidden },
        { QStringLiteral("a:b"), forbidden },
        { QStringLiteral("a?"), forbidden },
        { QStringLiteral("a*"), forbidden },
        { QStringLiteral("a[1]"), forbidden },
        { QStringLiteral("a\\b"), forbidden },
        { QStringLiteral("a./b"), partDot },
        { QStringLiteral("LPT9"), device },
        { QStringLiteral("nul"), device },
        { QStringLiteral("conin$.x"), device },
        { QStringLiteral("COM10"), QString() },
        { QStringLiteral("console"), QString() },
        { QStringLiteral("tab\there"), spaces },
        { text(u"nbsp\u00A0here"), spaces },
        { text(u"ideographic\u3000space"), spaces },
        { text(u"c1\u0085control"), spaces },
        { text(u"del\u007F"), spaces },
        { QString(QChar(0)) + QStringLiteral("nul"), spaces },
        { QString(255, u'a'), QString() },
        { QString(256, u'a'), QStringLiteral("Branch names can have at most 255 characters.") },
        { QString(100000, u' '), spaces },
        { text(u"\u00FCber/caf\u00E9"), QString() },
    };
    // The label is cut to 40 characters so that a failure of the 100000-space case stays readable.
    for (const auto& entry : cases)
        EXPECT_EQ(RefNames::error(entry.name, u"branch"), entry.expected) << entry.name.left(40).toStdString();
}

TEST(RefNamesTest, KindWordShapesTheSentences)
{
    // The kind word is capitalised where it starts the sentence and stays in lower case after "A".
    EXPECT_EQ(RefNames::error(u"a b", u"tag"), QStringLiteral("Tag names cannot contain spaces."));
    EXPECT_EQ(RefNames::error(u"a.", u"remote"),
        QStringLiteral("A remote name cannot start with '-' or '/', or end with '/', '.' or '.lock'."));
}

TEST(RefNamesTest, SafeCharacters)
{
    // A narrower check than error: it refuses empty text, a leading '-', spaces, control
    // characters, line separators and text over the given limit, while a '-' at the end is fine.
    const struct {
        QString text;
        qsizetype limit;
        bool expected;
    } cases[] = {
        { QStringLiteral("main"), 255, true },
        { QString(), 255, false },
        { QStringLiteral("-x"), 255, false },
        { QStringLiteral("a b"), 255, false },
        { QStringLiteral("a\nb"), 255, false },
        { text(u"a\u2028b"), 255, false },
        { text(u"a\u009Fb"), 255, false },
        { QString(255, u'x'), 255, true },
        { QString(256, u'x'), 255, false },
        { QStringLiteral("x-"), 255, true },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(RefNames::hasSafeCharacters(entry.text, entry.limit), entry.expected) << entry.text.toStdString();
}

TEST(RefNamesTest, RefForms)
{
    EXPECT_EQ(RefNames::remoteTrackingName(QStringLiteral("refs/remotes/origin/main")), QStringLiteral("origin/main"));
    EXPECT_EQ(RefNames::remoteTrackingName(QStringLiteral("origin/main")), QStringLiteral("origin/main"));
    // Ref prefixes are matched with case, so this one is not recognised and the name comes back
    // unchanged.
    EXPECT_EQ(RefNames::remoteTrackingName(QStringLiteral("REFS/REMOTES/x")), QStringLiteral("REFS/REMOTES/x"));
    EXPECT_EQ(RefNames::localBranch(u"refs/heads/feature/a"), QStringLiteral("feature/a"));
    // A bare prefix gives an empty name, which differs from no value: that means the ref is not a
    // local branch at all.
    EXPECT_EQ(RefNames::localBranch(u"refs/heads/"), QString());
    EXPECT_EQ(RefNames::localBranch(u"refs/tags/v1"), std::nullopt);
    EXPECT_EQ(RefNames::localBranch(u"Refs/heads/x"), std::nullopt);
}

TEST(RefNamesTest, DevicesIgnoreCaseAndExtensions)
{
    EXPECT_TRUE(RefNames::isDevice(u"Aux"));
    // What counts is the text before the first dot, so "com0.tar.gz" is judged as "com0", while
    // ".con" has nothing before its dot and is no device.
    EXPECT_TRUE(RefNames::isDevice(u"com0.tar.gz"));
    EXPECT_TRUE(RefNames::isDevice(u"CONOUT$"));
    EXPECT_FALSE(RefNames::isDevice(u"auxiliary"));
    EXPECT_FALSE(RefNames::isDevice(u".con"));
    EXPECT_FALSE(RefNames::isDevice(u""));
}
