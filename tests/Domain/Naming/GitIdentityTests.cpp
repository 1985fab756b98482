/*
 * Tests reading "Name <address>" into an identity, writing it back, and comparing two identities.
 * Parsing either returns both parts or nothing, so callers never get half an identity. Equality
 * and isSamePerson() are deliberately different questions: the first compares the fields exactly,
 * the second looks at the address alone. The last test feeds in malformed Unicode and very long
 * text.
 */
#include "Domain/Naming/GitIdentity.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Orvo::Domain;

namespace {

struct ParseCase {
    const char16_t* text;
    std::optional<GitIdentity> expected;
};

GitIdentity identityOf(const char16_t* name, const char16_t* email)
{
    return GitIdentity { .name = QString::fromUtf16(name), .email = QString::fromUtf16(email) };
}

// Gives an absent result a visible form, so that failures can be read.
std::string printable(const std::optional<GitIdentity>& identity)
{
    return identity ? identity->display().toStdString() : std::string("(absent)");
}

} // namespace

TEST(GitIdentityTest, ParsesNameAndAddressOrRefuses)
{
    // Spaces around the text and the name are trimmed, but those inside the name and the address
    // are kept. There must be one opening and one closing bracket, with the closing one last. The
    // name may not be empty, and the address needs an @, though nothing around it. Line breaks are
    // refused even at the very end, where trimming would otherwise have hidden them.
    const ParseCase cases[] = {
        { u"Ada Lovelace <ada@example.com>", identityOf(u"Ada Lovelace", u"ada@example.com") },
        { u"  Ada   Lovelace   <ada@example.com>  ", identityOf(u"Ada   Lovelace", u"ada@example.com") },
        { u"Ada < ada@example.com >", identityOf(u"Ada", u" ada@example.com ") },
        { u"Ada<ada@example.com>", identityOf(u"Ada", u"ada@example.com") },
        { u"   <ada@example.com>", std::nullopt },
        { u"Ada <ada.example.com>", std::nullopt },
        { u"Ada <ada@example.com> later", std::nullopt },
        { u"Ada <b <ada@example.com>", std::nullopt },
        { u"Ada > b <ada@example.com>", std::nullopt },
        { u"Ada <ada@example.com>>", std::nullopt },
        { u"Ada <ada@example.com>\n", std::nullopt },
        { u"Ada\r <ada@example.com>", std::nullopt },
        { u"Ada ada@example.com", std::nullopt },
        { u"", std::nullopt },
        { u"<>", std::nullopt },
        { u">", std::nullopt },
        { u"<", std::nullopt },
        { u"Ada <@>", identityOf(u"Ada", u"@") },
    };
    for (const ParseCase& entry : cases) {
        const QString text = QString::fromUtf16(entry.text);
        const auto parsed = GitIdentity::parse(text);
        // Compared as text first for a readable message; the next line then compares the fields
        // themselves.
        EXPECT_EQ(printable(parsed), printable(entry.expected)) << text.toStdString();
        EXPECT_EQ(parsed, entry.expected) << text.toStdString();
    }
}

TEST(GitIdentityTest, DisplayParsesBack)
{
    const GitIdentity identity = identityOf(u"Grace Hopper", u"grace@example.com");
    EXPECT_EQ(identity.display(), QStringLiteral("Grace Hopper <grace@example.com>"));
    // display() and parse() must stay inverse to each other for a valid identity.
    EXPECT_EQ(GitIdentity::parse(identity.display()), identity);
    GitIdentity renamed = identity;
    // The text follows the current fields, so a changed copy does not show the old name.
    renamed.name = QStringLiteral("G");
    EXPECT_EQ(renamed.display(), QStringLiteral("G <grace@example.com>"));
}

TEST(GitIdentityTest, SamePersonComparesOnlyAddressesIgnoringCase)
{
    EXPECT_TRUE(identityOf(u"Ada", u"Ada@Example.COM").isSamePerson(identityOf(u"A. Lovelace", u"ada@example.com")));
    EXPECT_FALSE(identityOf(u"Ada", u"ada@example.com").isSamePerson(identityOf(u"Ada", u"ada@example.org")));
    // The addresses differ in case, which exact equality does notice.
    EXPECT_NE(identityOf(u"Ada", u"Ada@Example.COM"), identityOf(u"Ada", u"ada@example.com"));
}

TEST(GitIdentityTest, HostileTextNeverBreaksParsing)
{
    // A null character does not end the text; it stays in the name as an ordinary character.
    const QString nul = QStringLiteral("Ada") + QChar(u'\0') + QStringLiteral(" <a@b>");
    EXPECT_EQ(GitIdentity::parse(nul),
        (GitIdentity { .name = QStringLiteral("Ada") + QChar(u'\0'), .email = QStringLiteral("a@b") }));
    // Half of a surrogate pair stands on each side of the bracket. Neither is valid Unicode alone,
    // but both pass through unchanged.
    const QString surrogates = QString(QChar(0xD800)) + QStringLiteral(" <") + QChar(0xDC00) + QStringLiteral("@x>");
    ASSERT_TRUE(GitIdentity::parse(surrogates).has_value());
    EXPECT_EQ(GitIdentity::parse(surrogates)->name, QString(QChar(0xD800)));
    // Two million brackets without a name or an address between them must simply be refused.
    const QString huge = QString(1'000'000, u'<') + QString(1'000'000, u'>');
    EXPECT_FALSE(GitIdentity::parse(huge).has_value());
    QString controls;
    // Collects the 32 control characters from 0 to 1F, among them both line breaks.
    for (char16_t unit = 0; unit < 0x20; ++unit)
        controls.append(QChar(unit));
    EXPECT_FALSE(GitIdentity::parse(controls).has_value());
}
