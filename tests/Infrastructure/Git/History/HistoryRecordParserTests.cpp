/*
 * Exercises how a NUL-separated history record is split into fields, matched against search text
 * and turned into a HistoryCommit, and separately how subjects, names and decorations are cleaned
 * up. The filter tests start from Fields, which is a valid record by default, and spoil or replace
 * single fields. Since matched builds a new filter for each call, only the skip test carries state
 * from one record to the next. Bad input must end in a FormatException, whose text failureOf
 * returns for comparison.
 */
#include "Infrastructure/Git/History/CommitRefParser.h"
#include "Infrastructure/Git/History/CommitSummary.h"
#include "Infrastructure/Git/History/HistoryRecordFilter.h"
#include "Infrastructure/Git/History/HistoryRecordParser.h"

#include "Domain/Errors/OrvoException.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;

namespace {

const QByteArray id = "0123456789abcdef0123456789abcdef01234567";
const QByteArray parent = "89abcdef0123456789abcdef0123456789abcdef";

struct Fields {
    QByteArray id = ::id;
    QByteArray parents = ::parent;
    QByteArray recordedName = "Ann Recorded";
    QByteArray recordedEmail = "ann@old.example";
    QByteArray date = "2024-05-01T12:30:00+02:00";
    QByteArray decorations;
    QByteArray name = "Ann";
    QByteArray email = "ann@example.com";
    QByteArray body = "Subject\n\nBody\n";

    // Joins nine fields with eight NUL bytes. Adding the char '\0' appends a real zero byte, where
    // a C string literal would simply end. The body comes last and needs no terminator.
    QByteArray record() const
    {
        return id + '\0' + parents + '\0' + recordedName + '\0' + recordedEmail + '\0' + date + '\0' + decorations
            + '\0' + name + '\0' + email + '\0' + body;
    }
};

// Without a FormatException this returns a text that equals no expected sentence, so a missing
// failure shows up in the comparison. Other exception types pass through and fail the test.
QString failureOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const FormatException& error) {
        return error.message();
    }
    return QStringLiteral("no failure");
}

std::optional<HistoryCommit> matched(const QString& text, const Fields& fields)
{
    HistoryRecordFilter filter(text, 0);
    return filter.match(fields.record());
}

} // namespace

TEST(HistoryRecordParserTest, LastFieldRunsToTheEndOfTheRecord)
{
    std::array<QByteArrayView, 3> fields;
    // The explicit length 7 keeps the view from ending at the first NUL. Four values meet three
    // slots, so the third takes the rest, separator included.
    HistoryRecordParser::fields(QByteArrayView("a\0b\0c\0d", 7), fields);
    EXPECT_EQ(fields[0], "a");
    EXPECT_EQ(fields[1], "b");
    EXPECT_EQ(fields[2], QByteArrayView("c\0d", 3));

    EXPECT_EQ(failureOf([&] { HistoryRecordParser::fields(QByteArrayView("a\0b", 3), fields); }),
        "Incomplete history record.");
}

TEST(HistoryRecordFilterTest, RecordBecomesARowWithMailmappedAuthorAndSortedRefs)
{
    Fields fields;
    fields.parents = parent + "  " + id;
    // The arrow makes main the current branch and the remote's HEAD is dropped. The tag stands
    // second here but must come out last, after local and remote branches.
    fields.decorations = "HEAD -> refs/heads/main, tag: refs/tags/release, refs/remotes/origin/HEAD, "
                         "refs/remotes/origin/main, refs/heads/dev";
    fields.body = "\n\nTitle\ncontinued  \n\nBody\n";

    const std::optional<HistoryCommit> commit = matched({}, fields);

    ASSERT_TRUE(commit);
    EXPECT_EQ(*commit,
        (HistoryCommit { .id = QString::fromLatin1(id),
            .author = QStringLiteral("Ann"),
            .email = QStringLiteral("ann@example.com"),
            .date = QStringLiteral("2024-05-01T12:30:00+02:00"),
            .subject = QStringLiteral("Title continued"),
            .parents = { QString::fromLatin1(parent), QString::fromLatin1(id) },
            .refs = { { .name = "main", .kind = CommitRefKind::CurrentBranch },
                { .name = "dev", .kind = CommitRefKind::Branch },
                { .name = "origin/main", .kind = CommitRefKind::RemoteBranch },
                { .name = "release", .kind = CommitRefKind::Tag } },
            .path = std::nullopt,
            .originalPath = std::nullopt }));
}

TEST(HistoryRecordFilterTest, BrokenRecordsFailWithTheirSentence)
{
    const struct {
        const char* name;
        std::function<void(Fields&)> change;
        const char* sentence;
    } cases[] = {
        { "short id", [](Fields& f) { f.id.chop(1); }, "Invalid history object ID." },
        { "not hex", [](Fields& f) { f.id[0] = 'g'; }, "Invalid history object ID." },
        { "bad parent", [](Fields& f) { f.parents = "abc"; }, "Invalid parent object ID." },
    };
    for (const auto& c : cases) {
        Fields fields;
        c.change(fields);
        EXPECT_EQ(failureOf([&] { matched({}, fields); }), c.sentence) << c.name;
    }
    QByteArray shortRecord = Fields().record();
    // Each cut at the last NUL removes one field, first the body and then the email, leaving seven
    // of nine.
    shortRecord.truncate(shortRecord.lastIndexOf('\0'));
    shortRecord.truncate(shortRecord.lastIndexOf('\0'));
    EXPECT_EQ(failureOf([&] { HistoryRecordFilter({}, 0).match(shortRecord); }), "Incomplete history record.");
}

TEST(HistoryRecordFilterTest, EmptyMessageGivesAnEmptySubject)
{
    Fields fields;
    // The NUL before the body remains, so the ninth field is present but empty and the record
    // still counts as complete.
    fields.body.clear();
    EXPECT_EQ(matched({}, fields)->subject, "");
}

TEST(HistoryRecordFilterTest, SearchLooksInIdAuthorsAndMessageIgnoringCase)
{
    Fields fields;
    fields.body = "Quick fix for the \xC3\xA9t\xC3\xA9 parser\n";
    // "recorded" and "OLD.EXAMPLE" occur only in the recorded author, not in the name and email a
    // row shows, and "89ABCD" is found from the ninth digit of the ID. The last text is the whole
    // body plus one character, so a comparison must not run past the end.
    const struct {
        const char* text;
        bool matches;
    } cases[] = {
        { "FIX", true },
        { "a1b2", false },
        { "89ABCD", true },
        { "recorded", true },
        { "OLD.EXAMPLE", true },
        { "\xC3\x89T\xC3\x89", true },
        { "\xC3\xA9t\xC3\xA9s", false },
        { "parser!", false },
        { "Quick fix for the \xC3\xA9t\xC3\xA9 parser\n+", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(matched(QString::fromUtf8(c.text), fields).has_value(), c.matches) << c.text;

    fields.id = "00a1b2" + id.sliced(6);
    EXPECT_TRUE(matched(QStringLiteral("a1b2"), fields));
}

TEST(HistoryRecordFilterTest, NonAsciiBytesNeverEqualAsciiText)
{
    Fields fields;
    // The accented e is the two bytes C3 A9. Neither may pass for a plain E, yet its capital form,
    // C3 89, must still match.
    fields.body = "caf\xC3\xA9\n";
    EXPECT_TRUE(matched(QStringLiteral("CAF"), fields));
    EXPECT_FALSE(matched(QStringLiteral("CAFE"), fields));
    EXPECT_TRUE(matched(QString::fromUtf8("CAF\xC3\x89"), fields));
}

TEST(HistoryRecordFilterTest, SkipDropsTheFirstMatches)
{
    // One filter sees all records, because the skip counts down inside it. Of the 200 records in
    // the loop only the 100 matching ones use it up, so the 101st match is the first returned.
    HistoryRecordFilter filter(QStringLiteral("fix"), 100);
    Fields matching;
    matching.body = "fix\n";
    Fields other;
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(filter.match(other.record()));
        EXPECT_FALSE(filter.match(matching.record()));
    }
    EXPECT_EQ(filter.skip(), 0);
    EXPECT_TRUE(filter.match(matching.record()));
}

TEST(CommitSummaryTest, SubjectIsTheFirstParagraphOnOneLine)
{
    // Leading spaces stay, while the carriage return and the trailing tab go and the line break
    // becomes one space.
    EXPECT_EQ(CommitSummary::subject("  indented\r\nsecond\t\n\nthird"), "  indented second");
    EXPECT_EQ(CommitSummary::subject(QByteArray(5000, 'x')), QString(1024, QLatin1Char('x')) + QChar(0x2026));
    EXPECT_EQ(CommitSummary::subject("\n \n"), "");
}

TEST(CommitSummaryTest, NamesAreClipped)
{
    const HistoryCommit commit = CommitSummary::of(id, {}, QByteArray(300, 'n'), "e", QByteArray(70, '2'), "subject");
    EXPECT_EQ(commit.author, QString(256, QLatin1Char('n')) + QChar(0x2026));
    EXPECT_EQ(commit.date, QString(64, QLatin1Char('2')) + QChar(0x2026));
    EXPECT_TRUE(commit.parents.isEmpty());
}

TEST(CommitRefParserTest, DecorationsAsRefs)
{
    // A HEAD without an arrow is detached and sorts before the branches. Names that are empty
    // after their prefix, or lack the full refs/ path, give no ref.
    const struct {
        QByteArray decorations;
        QList<CommitRef> refs;
    } cases[] = {
        { "", {} },
        { "refs/heads/main, HEAD", { { "HEAD", CommitRefKind::DetachedHead }, { "main", CommitRefKind::Branch } } },
        { "refs/remotes/origin/HEAD", {} },
        { "HEAD -> refs/heads/, tag: refs/tags/, refs/heads/", {} },
        { "tag: v1, HEAD -> main", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CommitRefParser::parse(c.decorations), c.refs) << c.decorations.constData();

    QByteArrayList many;
    for (int i = 0; i < 40; ++i)
        many.append("refs/heads/b" + QByteArray::number(i));
    const QList<CommitRef> refs = CommitRefParser::parse(many.join(", "));
    // The first 32 of the 40 refs are kept in their order, b0 to b31.
    EXPECT_EQ(refs.size(), 32);
    EXPECT_EQ(refs.last().name, "b31");
    EXPECT_EQ(CommitRefParser::parse("refs/heads/" + QByteArray(300, 'b')).first().name.size(), 257);
}
