/*
 * Checks how MergeMessages recovers the text a person wrote from the messages Git leaves after a
 * conflicting merge or while squashing commits. A table of message and expected pairs goes through
 * clean, and direct calls pin down the line recognisers keeps, commitCount and opens, whose exact
 * matching decides what counts as Git's own text. Another test runs real merges and a rebase in a
 * TestRepository, so the wording assumed by the table is compared with what the installed Git
 * writes. The last test feeds in very long, deeply nested and malformed text; where it discards
 * the result, it checks just that the call returns.
 */
#include "Domain/Naming/MergeMessages.h"

#include "Support/CaseNames.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::TestRepository;

namespace {

// Holds pointers to literals, so the table needs no QString built before main runs. The conversion
// with QString::fromUtf16 stops at the first zero unit, so a message containing U+0000 cannot be a
// table entry and has to be built as a QString in a test of its own.
struct CleanCase {
    const char* name;
    const char16_t* message;
    const char16_t* expected;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the same namespace
// as CleanCase. Without it a failure would show the raw bytes of the struct, which are just
// pointer values.
[[maybe_unused]] void PrintTo(const CleanCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(QString::fromUtf16(test.message));
}

// Expected texts use line feeds and end without white space. A conflict list goes when its heading
// has at least one path line and nothing else follows, so "not listed" after the paths keeps the
// whole list. Carriage returns go when they stand directly before a line feed: "a\rb\r\nc\r d"
// becomes "a\rb\nc\r d". In a squash message the headings must count up by one, so after the 1st
// message a heading for #3 is ordinary text. Paragraphs that are kept end up one blank line apart.
const CleanCase cleanCases[] = {
    { "conflict list with CR LF", u"Merge branch 'x'\r\n\r\n# Conflicts:\r\n#\ta.txt\r\n", u"Merge branch 'x'" },
    { "conflict list of several files", u"Merge branch 'x'\n\nBody.\n\n# Conflicts:\n#\ta.txt\n#\tdir/b c.txt",
        u"Merge branch 'x'\n\nBody." },
    { "conflict paragraph with a line of the user", u"Merge branch 'x'\n\n# Conflicts:\n#\ta.txt\nnot listed",
        u"Merge branch 'x'\n\n# Conflicts:\n#\ta.txt\nnot listed" },
    { "conflict heading without files", u"Merge\n\n# Conflicts:", u"Merge\n\n# Conflicts:" },
    { "only the last conflict heading counts", u"M\n\n# Conflicts:\n#\ta\n\n# Conflicts:\n#\tb",
        u"M\n\n# Conflicts:\n#\ta" },
    { "conflict list below the scissors",
        u"Merge branch 'x'\n\n; ------------------------ >8 ------------------------\n"
        u"; Do not modify or remove the line above.\n; Everything below it will be ignored.\n;\n; Conflicts:\n;\ta.txt",
        u"Merge branch 'x'" },
    { "scissors of another prefix stay",
        u"M\n\n# ------------------------ >8 ------------------------\nx\ny\nz\n; Conflicts:\n;\ta.txt",
        u"M\n\n# ------------------------ >8 ------------------------\nx\ny\nz" },
    { "conflict heading without a prefix", u"M\n\n Conflicts:\n\ta.txt", u"M" },
    { "plain message keeps its lines", u"Subject\r\n\r\n  indented\r\n\r\n\r\nlast  \r\n\t",
        u"Subject\n\n  indented\n\n\nlast" },
    { "carriage returns before a line feed go", u"Subject\r\r\n\r\r\nBody\r\r\n", u"Subject\n\nBody" },
    { "several carriage returns before a line feed", u"Subject\r\r\r\nBody", u"Subject\nBody" },
    { "carriage return inside a line stays", u"a\rb\r\nc\r d", u"a\rb\nc\r d" },
    { "message of carriage returns", u"\r\r\n\r", u"" },
    { "conflict list after doubled carriage returns", u"Merge branch 'x'\r\r\n\r\r\n# Conflicts:\r\r\n#\ta.txt\r\r\n",
        u"Merge branch 'x'" },
    { "squash message with doubled carriage returns",
        u"# This is a combination of 2 commits.\r\r\n# This is the 1st commit message:\r\r\n\r\r\nA\r\r\n\r\r\n"
        u"# This is the commit message #2:\r\r\n\r\r\nB\r\r\n",
        u"A\n\nB" },
    { "empty message", u"", u"" },
    { "squash with a skipped fixup",
        u"# This is a combination of 2 commits.\n# This is the 1st commit message:\n\nAdd feature\n\nBody text.\n\n"
        u"# The commit message #2 will be skipped:\n\n# fixup! Add feature\n",
        u"Add feature\n\nBody text." },
    { "squash drops the marker paragraph only",
        u"# This is a combination of 2 commits.\n# This is the 1st commit message:\n\nAdd feature\n\n"
        u"# This is the commit message #2:\n\n# squash! Add feature\nstill the marker paragraph\n\nMore detail.\n\n"
        u"Even more.",
        u"Add feature\n\nMore detail.\n\nEven more." },
    { "combination line without a prefix",
        u" This is a combination of 2 commits.\n This is the 1st commit message:\n\nA",
        u" This is a combination of 2 commits.\n This is the 1st commit message:\n\nA" },
    { "combination without a first heading", u"# This is a combination of 2 commits.\n\nA\n\nB",
        u"# This is a combination of 2 commits.\n\nA\n\nB" },
    { "skipped first message and amend marker",
        u"; This is a combination of 3 commits.\r\n; The 1st commit message will be skipped:\r\n\r\n; old\r\n\r\n"
        u"; This is the commit message #2:\r\n\r\n; amend! old\r\n\r\nNew subject\r\n\r\n"
        u"; This is the commit message #3:\r\n\r\nThird\r\n",
        u"New subject\n\nThird" },
    { "no double blank lines and no leading blank",
        u"# This is a combination of 2 commits.\n# This is the 1st commit message:\n\n\n\nA\n\n\n\nB\n\n"
        u"# This is the commit message #2:\n\n\nC",
        u"A\n\nB\n\nC" },
    { "nested combination",
        u"# This is a combination of 2 commits.\n# This is the 1st commit message:\n\n"
        u"# This is a combination of 2 commits.\n# This is the 1st commit message:\n\nA\n\n"
        u"# This is the commit message #2:\n\nB\n\n# This is the commit message #2:\n\nC",
        u"A\n\nB\n\nC" },
    { "nested combination with a skipped inner message",
        u"# This is a combination of 3 commits.\n# This is the 1st commit message:\n\n"
        u"# This is a combination of 2 commits.\n# This is the 1st commit message:\n\nA\n\n"
        u"# The commit message #2 will be skipped:\n\n# fixup! A\n\n# This is the commit message #2:\n\nB\n\n"
        u"# This is the commit message #3:\n\n# squash! A\n\nC",
        u"A\n\nB\n\nC" },
    { "heading numbers must follow on",
        u"# This is a combination of 2 commits.\n# This is the 1st commit message:\n\nA\n\n"
        u"# This is the commit message #3:\n\nB",
        u"A\n\n# This is the commit message #3:\n\nB" },
    { "conflict list inside a squash message",
        u"# This is a combination of 2 commits.\n# This is the 1st commit message:\n\nA\n\n"
        u"# This is the commit message #2:\n\nB\n\n# Conflicts:\n#\tf.txt",
        u"A\n\nB" },
};

class MergeMessagesCleanTest : public testing::TestWithParam<CleanCase> { };

// Traced for "squash drops the marker paragraph only": the text under the first heading gives "Add
// feature"; under heading #2 the paragraph starting with "# squash!" is dropped up to the next
// blank line, including its unprefixed second line; "More detail." and "Even more." remain.
TEST_P(MergeMessagesCleanTest, CleansTheMessage)
{
    const CleanCase& entry = GetParam();
    // Comparing as std::string lets GoogleTest print a line-by-line difference for messages of
    // several lines.
    EXPECT_EQ(MergeMessages::clean(QString::fromUtf16(entry.message)).toStdString(),
        QString::fromUtf16(entry.expected).toStdString());
}

// GoogleTest accepts parameter names made of letters, digits and underscores and requires them to
// be unique. The table's names contain spaces, hence the generator, and a new entry needs a name
// that stays distinct.
INSTANTIATE_TEST_SUITE_P(Table, MergeMessagesCleanTest, testing::ValuesIn(cleanCases), Orvo::Tests::CaseName());

} // namespace

TEST(MergeMessagesTest, RecognisesHeadingsAndCombinationLines)
{
    const QString prefix = QStringLiteral("#");
    // The last argument is the number the caller expects next. The result tells apart whether the
    // line is the heading for that number and whether the message below it is kept, so a "will be
    // skipped" heading still matches.
    EXPECT_EQ(
        MergeMessages::keeps(u"# This is the 1st commit message:", prefix, 1), (MergeMessages::Heading { true, true }));
    EXPECT_EQ(MergeMessages::keeps(u"# The 1st commit message will be skipped:", prefix, 1),
        (MergeMessages::Heading { true, false }));
    EXPECT_EQ(MergeMessages::keeps(u"# This is the commit message #12:", prefix, 12),
        (MergeMessages::Heading { true, true }));
    EXPECT_EQ(MergeMessages::keeps(u"# The commit message #2 will be skipped:", prefix, 2),
        (MergeMessages::Heading { true, false }));
    // A heading has to equal the wording for the expected number exactly. Number 12 does not pass
    // for 2, "#02" does not pass for 2, the first message has its ordinal form and no "#1" form,
    // the prefix must agree, and one trailing space is enough to fail.
    EXPECT_FALSE(MergeMessages::keeps(u"# This is the commit message #12:", prefix, 2).matched);
    EXPECT_FALSE(MergeMessages::keeps(u"# This is the commit message #02:", prefix, 2).matched);
    EXPECT_FALSE(MergeMessages::keeps(u"# This is the commit message #1:", prefix, 1).matched);
    EXPECT_FALSE(MergeMessages::keeps(u"; This is the 1st commit message:", prefix, 1).matched);
    EXPECT_FALSE(MergeMessages::keeps(u"# This is the 1st commit message: ", prefix, 1).matched);

    // Unlike the heading numbers, the count is parsed, so "02" gives 2. A combination has at least
    // two commits, which rules out 1; a missing number, a sign, a missing full stop and a number
    // too large for 32 bits give no value either.
    EXPECT_EQ(MergeMessages::commitCount(u"# This is a combination of 12 commits.", prefix), 12);
    EXPECT_EQ(MergeMessages::commitCount(u"# This is a combination of 02 commits.", prefix), 2);
    EXPECT_FALSE(MergeMessages::commitCount(u"# This is a combination of 1 commits.", prefix).has_value());
    EXPECT_FALSE(MergeMessages::commitCount(u"# This is a combination of  commits.", prefix).has_value());
    EXPECT_FALSE(MergeMessages::commitCount(u"# This is a combination of -3 commits.", prefix).has_value());
    EXPECT_FALSE(MergeMessages::commitCount(u"# This is a combination of 99999999999 commits.", prefix).has_value());
    EXPECT_FALSE(MergeMessages::commitCount(u"# This is a combination of 2 commits", prefix).has_value());

    const QStringList lines { QStringLiteral("# This is a combination of 3 commits."),
        QStringLiteral("# The 1st commit message will be skipped:"), QString(), QStringLiteral("x") };
    // A combination opens where its count line is directly followed by a heading for the first
    // message, here the skipped form. Index 1 fails because it is that heading and not the count
    // line.
    EXPECT_EQ(MergeMessages::opens(lines, 0, prefix), 3);
    EXPECT_FALSE(MergeMessages::opens(lines, 1, prefix).has_value());
    // Cutting the list after the heading removes the blank line below it, and the two lines alone
    // no longer open a combination.
    EXPECT_FALSE(MergeMessages::opens(lines.mid(0, 2), 0, prefix).has_value());
    // An index before or past the list gives no value instead of reading outside it, so callers
    // can probe without checking bounds first.
    EXPECT_FALSE(MergeMessages::opens(lines, -1, prefix).has_value());
    EXPECT_FALSE(MergeMessages::opens(lines, 10, prefix).has_value());
}

TEST(MergeMessagesTest, CleansTheMessagesGitLeaves)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "base\n", QStringLiteral("Base"));
    repository.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("topic") });
    // Both branches rewrite the same line of a.txt after "Base", which guarantees the conflict
    // that the merges below depend on.
    repository.commitFile(QStringLiteral("a.txt"), "topic\n", QStringLiteral("Topic change"));
    repository.git({ QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("main") });
    repository.commitFile(QStringLiteral("a.txt"), "main\n", QStringLiteral("Main change"));

    // With "scissors" Git puts a cut line and its explanation above the conflict list, and with
    // "strip" it writes the list alone. Both have to clean to the same subject.
    for (const char* cleanup : { "strip", "scissors" }) {
        // The comment character is set to ';' to show that clean finds the prefix in the text and
        // does not assume '#'.
        const auto merge = repository.tryGit(
            { QStringLiteral("-c"), QStringLiteral("commit.cleanup=") + QLatin1String(cleanup), QStringLiteral("-c"),
                QStringLiteral("core.commentChar=;"), QStringLiteral("merge"), QStringLiteral("topic") });
        ASSERT_NE(merge.exitCode, 0);
        // Must be read before the abort below, because Git deletes MERGE_MSG when the merge is
        // abandoned.
        const QString left = QString::fromUtf8(repository.read(QStringLiteral(".git/MERGE_MSG")));
        // Makes sure there is a list to remove; otherwise the comparison that follows could
        // succeed without testing anything.
        ASSERT_TRUE(left.contains(QStringLiteral("; Conflicts:"))) << left.toStdString();
        EXPECT_EQ(MergeMessages::clean(left).toStdString(), "Merge branch 'topic'") << cleanup;
        // Ends the conflicted state, since Git refuses to start the next round's merge while one
        // is in progress.
        repository.git({ QStringLiteral("merge"), QStringLiteral("--abort") });
    }

    repository.git(
        { QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("feature") });
    repository.commitFile(QStringLiteral("b.txt"), "1\n", QStringLiteral("Add feature\n\nBody."));
    repository.commitFile(QStringLiteral("b.txt"), "1\n2\n", QStringLiteral("fixup! Add feature"));
    repository.commitFile(QStringLiteral("b.txt"), "1\n2\n3\n", QStringLiteral("squash! Add feature\n\nMore detail."));
    const QString captured = repository.path(QStringLiteral("captured-message"));
    // Git deletes the rebase-merge folder when the rebase ends, so the squash message has to be
    // copied while the editor is open. The script leaves the file it is given untouched, and Git
    // goes on with the message as it stands.
    const QString editor = Orvo::Tests::makeExecutable(repository.path(QStringLiteral("editor.sh")),
        "#!/bin/sh\ncp \"$(git rev-parse --git-dir)/rebase-merge/message-squash\" \"" + captured.toUtf8() + "\"\n");
    // Using the command "true" as sequence editor accepts the generated list of steps unchanged,
    // so the rebase runs without a person.
    repository.git({ QStringLiteral("-c"), QStringLiteral("core.editor=") + editor, QStringLiteral("-c"),
        QStringLiteral("sequence.editor=true"), QStringLiteral("rebase"), QStringLiteral("-q"), QStringLiteral("-i"),
        QStringLiteral("--autosquash"), QStringLiteral("main") });
    QFile file(captured);
    // The copy exists only if Git really called the editor, so a failure here points to the rebase
    // setup and not to clean.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString squash = QString::fromUtf8(file.readAll());
    ASSERT_TRUE(squash.startsWith(QStringLiteral("# This is a combination of 3 commits."))) << squash.toStdString();
    // The fixup adds nothing, and the squash commit loses its "squash!" subject but keeps its
    // body.
    EXPECT_EQ(MergeMessages::clean(squash).toStdString(), "Add feature\n\nBody.\n\nMore detail.");
}

TEST(MergeMessagesTest, HostileMessagesNeverBreakCleaning)
{
    QString controls;
    for (char16_t unit = 0; unit < 0x20; ++unit)
        controls.append(QChar(unit));
    // An unpaired surrogate serves as the comment prefix, so the prefix is handled as a single
    // UTF-16 unit even when it is no valid character.
    const QString surrogates = QString(QChar(0xD800)) + QStringLiteral(" This is a combination of 2 commits.\n")
        + QChar(0xD800) + QStringLiteral(" This is the 1st commit message:\n\n") + QChar(0xDFFF);
    // Compared as QString because a conversion to UTF-8 would replace unpaired surrogates and
    // could hide a difference.
    EXPECT_EQ(MergeMessages::clean(surrogates), QString(QChar(0xDFFF)));
    // The control characters survive whole: the carriage return is followed by U+000E and not by a
    // line feed, and the last one, U+001F, is not white space to Qt, so trimming the end stops
    // there.
    EXPECT_EQ(MergeMessages::clean(controls + QStringLiteral("\n Conflicts:\n\tx")), controls);

    // A long, well-formed squash message and a long run of repeated and nested headings.
    QString longSquash
        = QStringLiteral("# This is a combination of 1500 commits.\n# This is the 1st commit message:\n\nS1\n");
    QString expected = QStringLiteral("S1");
    for (int number = 2; number <= 1500; ++number) {
        // arg replaces both places of %1, so number 2 gives heading #2 and the body S2.
        longSquash += QStringLiteral("\n# This is the commit message #%1:\n\nS%1\n").arg(number);
        expected += QStringLiteral("\n\nS%1").arg(number);
    }
    EXPECT_EQ(MergeMessages::clean(longSquash), expected);

    QString tangled = QStringLiteral("# This is a combination of 2 commits.\n# This is the 1st commit message:\n\n");
    // Opens 2000 combinations inside one another, with headings that have no text between them.
    // Cleaning that recursed once per level would need that much stack.
    for (int index = 0; index < 2000; ++index) {
        tangled += QStringLiteral("# This is a combination of 2 commits.\n# This is the 1st commit message:\n\n"
                                  "# This is the commit message #2:\n# The commit message #2 will be skipped:\n");
    }
    (void)MergeMessages::clean(tangled);

    QString noise(1'000'000, u'\n');
    // Every seventh unit is overwritten with its index modulo 65536: index 7 gives U+0007 and
    // index 65541 wraps to U+0005. The range includes surrogates, which stay unpaired because
    // their neighbours are line feeds.
    for (qsizetype index = 0; index < noise.size(); index += 7)
        noise[index] = QChar(static_cast<char16_t>(index % 0x10000));
    (void)MergeMessages::clean(noise);
    (void)MergeMessages::clean(QString(1'000'000, u'\0'));
}
