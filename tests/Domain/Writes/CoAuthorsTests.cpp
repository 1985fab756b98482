/*
 * Checks how co-author trailers in a commit message are read, added and removed. Everything rests
 * on taking the message apart: the trailing whitespace is set aside, and the last paragraph is the
 * trailer block if all its lines look like trailers. Listing people reads that block, while adding
 * and removing edit it and leave the rest of the message, including its line endings, as it was.
 * The final test runs the same calls on very large and malformed input.
 */
#include "Domain/Writes/CoAuthors.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

const GitIdentity ada { .name = QStringLiteral("Ada Lovelace"), .email = QStringLiteral("ada@example.com") };
const GitIdentity bo { .name = QStringLiteral("Bo"), .email = QStringLiteral("bo@example.com") };

// Comparing as std::string lets GoogleTest print both sides readably on failure.
std::string text(const QString& value)
{
    return value.toStdString();
}

// One joined string checks the number, order and content of the lines at once.
std::string joined(const QStringList& lines)
{
    return lines.join(u'|').toStdString();
}

} // namespace

TEST(CoAuthorsTest, TakesAMessageApartAroundItsTrailerBlock)
{
    // The message splits into beforeBlock plus block, followed by the trailing whitespace in end.
    // The line ending is taken from the message, so that added lines can use CRLF here as well.
    const CoAuthors::Text crlf = CoAuthors::Text::of(u"Subject\r\n\r\nSigned-off-by: Bo <bo@example.com>\r\n");
    EXPECT_EQ(text(crlf.body), "Subject\r\n\r\nSigned-off-by: Bo <bo@example.com>");
    EXPECT_EQ(text(crlf.beforeBlock), "Subject\r\n\r\n");
    EXPECT_EQ(joined(crlf.block), "Signed-off-by: Bo <bo@example.com>");
    EXPECT_EQ(text(crlf.newLine), "\r\n");
    EXPECT_EQ(text(crlf.end), "\r\n");

    // Without a block, beforeBlock is the same as body. The space before the line feed belongs to
    // end, not to the subject.
    const CoAuthors::Text plain = CoAuthors::Text::of(u"Subject \n\t");
    EXPECT_EQ(plain,
        (CoAuthors::Text { .body = QStringLiteral("Subject"),
            .beforeBlock = QStringLiteral("Subject"),
            .newLine = QStringLiteral("\n"),
            .end = QStringLiteral(" \n\t") }));

    // A single line that is not a trailer, here "Thanks", keeps the whole paragraph from being a
    // block.
    const CoAuthors::Text notBlock = CoAuthors::Text::of(u"Subject\n\nReviewed-by: Bo <bo@example.com>\nThanks");
    EXPECT_TRUE(notBlock.block.isEmpty());
    EXPECT_EQ(text(notBlock.beforeBlock), text(notBlock.body));

    // A line of only spaces separates paragraphs like an empty one. Only the last paragraph is the
    // block, so "Key: a" stays in front of it.
    const CoAuthors::Text twoParagraphs = CoAuthors::Text::of(u"S\n\nKey: a\n   \nA: 1\nB-2: x");
    EXPECT_EQ(joined(twoParagraphs.block), "A: 1|B-2: x");
    EXPECT_EQ(text(twoParagraphs.beforeBlock), "S\n\nKey: a\n   \n");

    EXPECT_EQ(CoAuthors::Text::of(u""), CoAuthors::Text());
    // A message of one trailer-like line has no block, which leaves that line to be the subject.
    EXPECT_TRUE(CoAuthors::Text::of(u"Key: only one line").block.isEmpty());
}

TEST(CoAuthorsTest, RecognisesTrailersAndCoAuthorLines)
{
    // A key consists of ASCII letters, digits and hyphens and runs right up to the colon. The
    // value may be empty and needs no space before it. The accented letter, the underscore and the
    // space each spoil a key.
    const struct {
        const char16_t* line;
        bool trailer;
    } trailers[] = {
        { u"Signed-off-by: Bo", true },
        { u"Key:", true },
        { u"a-1:x", true },
        { u":value", false },
        { u"Ke y: value", false },
        { u"Cl\u00e9: value", false },
        { u"Thanks", false },
        { u"", false },
        { u"Fixes #1: x", false },
        { u"X_Y: z", false },
    };
    for (const auto& entry : trailers)
        EXPECT_EQ(CoAuthors::isTrailer(entry.line), entry.trailer) << QString::fromUtf16(entry.line).toStdString();

    // Case and the space after the colon do not matter, but a name with an address does. The "bx"
    // line is as long as the real key, so it fails only if the last letter is compared too.
    EXPECT_EQ(CoAuthors::person(u"co-AUTHORED-BY: Ada Lovelace <ada@example.com>"), ada);
    EXPECT_EQ(CoAuthors::person(u"Co-authored-by:Ada Lovelace <ada@example.com>"), ada);
    EXPECT_FALSE(CoAuthors::person(u"Co-authored-by:").has_value());
    EXPECT_FALSE(CoAuthors::person(u"Co-authored-by: nobody").has_value());
    EXPECT_FALSE(CoAuthors::person(u"Co-authored-bx: Ada Lovelace <ada@example.com>").has_value());
    EXPECT_FALSE(CoAuthors::person(u"Signed-off-by: Ada Lovelace <ada@example.com>").has_value());
}

TEST(CoAuthorsTest, ListsCoAuthorsAndFindsAMissingSubject)
{
    // The sign-off between the two co-authors is skipped without ending the list, and the order of
    // the message is kept.
    const QString message = QStringLiteral("Subject\n\nCo-authored-by: Ada Lovelace <ada@example.com>\n"
                                           "Signed-off-by: Me <me@example.com>\nco-authored-by: Bo <bo@example.com>\n");
    EXPECT_EQ(CoAuthors::of(message), (QList<GitIdentity> { ada, bo }));
    EXPECT_TRUE(CoAuthors::of(u"Subject\n\nReviewed-by: Bo <bo@example.com>\nThanks").isEmpty());

    // Blank lines at the top do not count as a subject. A sign-off may stand among the co-author
    // lines, but a message with only a sign-off, or an empty one, is not reported.
    const struct {
        const char16_t* message;
        bool lacks;
    } cases[] = {
        { u"\nCo-authored-by: Bo <bo@example.com>", true },
        { u"  \r\n\r\nCo-authored-by: Bo <bo@example.com>\r\n", true },
        { u"\n\nSigned-off-by: Bo <bo@example.com>\nCo-authored-by: Bo <bo@example.com>", true },
        { u"Co-authored-by: Bo <bo@example.com>", true },
        { u"Subject\n\nCo-authored-by: Bo <bo@example.com>", false },
        { u"\n\nSigned-off-by: Bo <bo@example.com>", false },
        { u"", false },
    };
    for (const auto& entry : cases)
        EXPECT_EQ(CoAuthors::lacksSubject(entry.message), entry.lacks)
            << QString::fromUtf16(entry.message).toStdString();
}

TEST(CoAuthorsTest, AddsACoAuthorTrailer)
{
    // A new trailer joins an existing block directly; otherwise it starts a paragraph after a
    // blank line. Trailing line ends stay at the end. Ada's address in other letter case counts as
    // the same person, so nothing is added. An empty message gets two line feeds first, which
    // leaves the top line free for a subject.
    const struct {
        const char16_t* message;
        const char16_t* expected;
    } cases[] = {
        { u"Subject", u"Subject\n\nCo-authored-by: Ada Lovelace <ada@example.com>" },
        { u"Subject\r\n", u"Subject\r\n\r\nCo-authored-by: Ada Lovelace <ada@example.com>\r\n" },
        { u"Subject\n\nSigned-off-by: Bo <bo@example.com>\n",
            u"Subject\n\nSigned-off-by: Bo <bo@example.com>\nCo-authored-by: Ada Lovelace <ada@example.com>\n" },
        { u"Subject\n\nReviewed-by: Bo <bo@example.com>\nThanks",
            u"Subject\n\nReviewed-by: Bo <bo@example.com>\nThanks\n\nCo-authored-by: Ada Lovelace <ada@example.com>" },
        { u"Subject\n\nCo-authored-by: Lady Ada <ADA@Example.com>",
            u"Subject\n\nCo-authored-by: Lady Ada <ADA@Example.com>" },
        { u"", u"\n\nCo-authored-by: Ada Lovelace <ada@example.com>" },
    };
    for (const auto& entry : cases) {
        const QString message = QString::fromUtf16(entry.message);
        EXPECT_EQ(text(CoAuthors::with(message, ada)), text(QString::fromUtf16(entry.expected))) << text(message);
    }
}

TEST(CoAuthorsTest, RemovesThatPersonsTrailers)
{
    // People are matched by address without regard to case, so "A. L." goes as well, and repeated
    // entries all go. When the block becomes empty, the blank line above it is removed too. A
    // co-author line in a paragraph that is not a block stays.
    const struct {
        const char16_t* message;
        const char16_t* expected;
    } cases[] = {
        { u"Subject\n\nCo-authored-by: Ada Lovelace <ada@example.com>", u"Subject" },
        { u"Subject\n\nCo-authored-by: Ada Lovelace <ada@example.com>\n", u"Subject\n" },
        { u"Subject\r\n\r\nCo-authored-by: Bo <bo@example.com>\r\nCo-authored-by: A. L. <ADA@example.com>\r\n"
          u"Co-authored-by: Ada Lovelace <ada@example.com>\r\nSigned-off-by: Me <me@example.com>\r\n",
            u"Subject\r\n\r\nCo-authored-by: Bo <bo@example.com>\r\nSigned-off-by: Me <me@example.com>\r\n" },
        { u"Subject\n\nCo-authored-by: Bo <bo@example.com>", u"Subject\n\nCo-authored-by: Bo <bo@example.com>" },
        { u"Subject\n\nCo-authored-by: Ada Lovelace <ada@example.com>\nThanks",
            u"Subject\n\nCo-authored-by: Ada Lovelace <ada@example.com>\nThanks" },
        { u"Subject", u"Subject" },
    };
    for (const auto& entry : cases) {
        const QString message = QString::fromUtf16(entry.message);
        EXPECT_EQ(text(CoAuthors::without(message, ada)), text(QString::fromUtf16(entry.expected))) << text(message);
    }
    // Adding and then removing a person gives back the original text, including the final line
    // feed.
    const QString added = CoAuthors::with(QStringLiteral("Subject\n\nBody line.\n"), bo);
    EXPECT_EQ(text(CoAuthors::without(added, bo)), "Subject\n\nBody line.\n");
}

TEST(CoAuthorsTest, HostileMessagesNeverBreakTheRules)
{
    // All 32 control characters, starting with the null character, which QString stores like any
    // other.
    QString controls;
    for (char16_t unit = 0; unit < 0x20; ++unit)
        controls.append(QChar(unit));
    // The low surrogate comes before the high one, so they form no valid pair. Single surrogates
    // also stand in the name and in the address.
    const QString surrogates = QString(QChar(0xDC00)) + QChar(0xD800) + QStringLiteral("\n\nCo-authored-by: ")
        + QChar(0xD800) + QStringLiteral(" <x@") + QChar(0xDFFF) + QStringLiteral(">");
    QString manyTrailers = QStringLiteral("Subject\n\n");
    for (int index = 0; index < 20'000; ++index)
        manyTrailers += QStringLiteral("Co-authored-by: P%1 <p%1@example.com>\n").arg(index);
    // Both long lines have the shape of a trailer, so the key check has to run through 200,000
    // characters before it reaches the colon.
    const QString longLine = QString(200'000, u'a') + QStringLiteral(":\n\nKey") + QString(200'000, u'-') + u':';
    // None of these messages names ada, so adding and removing her must restore the length. For
    // lacksSubject() and of(), the loop only requires that they return.
    for (const QString& message : { controls, surrogates, manyTrailers, longLine, QString(200'000, u'\n') }) {
        const QString added = CoAuthors::with(message, ada);
        EXPECT_EQ(CoAuthors::without(added, ada).size(), message.size());
        (void)CoAuthors::lacksSubject(message);
        (void)CoAuthors::of(message);
    }
    // The broken characters do not cost the person their entry, and none of the 20,000 trailers is
    // dropped.
    EXPECT_EQ(CoAuthors::of(surrogates).size(), 1);
    EXPECT_EQ(CoAuthors::of(manyTrailers).size(), 20'000);
}
