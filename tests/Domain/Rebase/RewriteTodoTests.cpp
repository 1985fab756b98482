#include "Domain/Errors/OrvoException.h"
#include "Domain/Rebase/RewriteDraft.h"
#include "Domain/Rebase/RewriteStepSamples.h"
#include "Domain/Rebase/RewriteTodo.h"

#include "Support/Files.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::Drop;
using Orvo::Tests::Fixup;
using Orvo::Tests::Pick;
using Orvo::Tests::Reword;
using Orvo::Tests::rewriteStepId;
using Orvo::Tests::ScopedEnvironment;
using Orvo::Tests::Squash;
using Orvo::Tests::TestRepository;
using Orvo::Tests::writeFile;

namespace {

// A null message stands for "same as the original". The test is for null and not for empty, so an
// empty but non-null text would be kept as the step's message.
RewriteStep stepOf(qsizetype index, RewriteAction action, const QString& message = QString())
{
    const QString original = QStringLiteral("Subject %1").arg(index);
    return RewriteStep { rewriteStepId(index), original, original, action, message.isNull() ? original : message };
}

// The id counts from 1 and the subject from 0: line("pick", 0) is "pick", an id of 39 zeros and a
// 1, then "# Subject 0".
QString line(const char* verb, qsizetype index)
{
    return QString::fromLatin1(verb) + u' ' + rewriteStepId(index) + QStringLiteral(" # Subject %1\n").arg(index);
}

// The tests that use this path need only its text; none of them creates the folder.
const QString folder = QStringLiteral("/repo/.git/orvo-rebase");

// The base is put between the single quotes as it is, so a base that contains a single quote must
// be passed in already escaped. In git, --cleanup=verbatim keeps lines that start with "#",
// --allow-empty lets the amend pass on a commit without changes, and --no-verify skips the commit
// hooks.
QString amend(int number, const QString& base = folder)
{
    return QStringLiteral("exec git -c i18n.commitEncoding=UTF-8 commit --amend --allow-empty --no-verify "
                          "--cleanup=verbatim -F '")
        + base + QStringLiteral("/%1.txt'\n").arg(number);
}

} // namespace

TEST(RewriteTodoTest, WritesTodoAndMessagesForPlans)
{
    struct Row {
        const char* name;
        QList<RewriteStep> plan;
        QString todo;
        QStringList messages;
    };
    // A squash is written as a fixup, and the group's message is set by one amend line after its
    // last fold. That line comes before a drop that trails the group, as the row with the dropped
    // step shows. The numbers count messages, not steps: the rewords at steps 0 and 2 use files 1
    // and 2. A group of fixups alone, or a reword with the original text, gets neither an amend
    // line nor a message.
    const QList<Row> rows {
        { "unchanged picks", { stepOf(0, Pick), stepOf(1, Pick), stepOf(2, Pick) },
            line("pick", 0) + line("pick", 1) + line("pick", 2), {} },
        { "reworded second commit",
            { stepOf(0, Pick), stepOf(1, Reword, QStringLiteral("New\r\n\r\nBody")), stepOf(2, Pick) },
            line("pick", 0) + line("pick", 1) + amend(1) + line("pick", 2), { QStringLiteral("New\n\nBody") } },
        { "reword typed back to the original", { stepOf(0, Reword), stepOf(1, Pick) },
            line("pick", 0) + line("pick", 1), {} },
        { "pick, squash, fixup",
            { stepOf(0, Pick, QStringLiteral("Subject 0\n\nSubject 1")), stepOf(1, Squash), stepOf(2, Fixup) },
            line("pick", 0) + line("fixup", 1) + line("fixup", 2) + amend(1),
            { QStringLiteral("Subject 0\n\nSubject 1") } },
        { "dropped step inside a group",
            { stepOf(0, Pick, QStringLiteral("Joined")), stepOf(1, Drop), stepOf(2, Squash), stepOf(3, Drop) },
            line("pick", 0) + line("drop", 1) + line("fixup", 2) + amend(1) + line("drop", 3),
            { QStringLiteral("Joined") } },
        { "fixup keeps the head's message", { stepOf(0, Pick), stepOf(1, Fixup), stepOf(2, Pick) },
            line("pick", 0) + line("fixup", 1) + line("pick", 2), {} },
        { "reworded head of a fixup group",
            { stepOf(0, Reword, QStringLiteral("Reworded")), stepOf(1, Fixup),
                stepOf(2, Reword, QStringLiteral("Two")) },
            line("pick", 0) + line("fixup", 1) + amend(1) + line("pick", 2) + amend(2),
            { QStringLiteral("Reworded"), QStringLiteral("Two") } },
        { "empty plan", {}, QString(), {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const RewriteScript script = RewriteTodo::forPlan(row.plan, folder);
        EXPECT_EQ(script.todo, row.todo);
        EXPECT_EQ(script.messages, row.messages);
        EXPECT_FALSE(script.todo.contains(u'\r'));
    }
}

TEST(RewriteTodoTest, SubjectsStayOnOneLine)
{
    RewriteStep step = stepOf(0, Pick);
    // The line break characters and the other control characters each become one space, and runs
    // are not shortened: the carriage return, 0, 0x7f and 0x85 after "next" give four spaces. The
    // no-break space 0xa0 is no control character and stays, as does the accented letter.
    step.subject = QStringLiteral("tab\there\nnext\r") + QChar(0) + QChar(0x7f) + QChar(0x85) + QChar(0xa0)
        + QStringLiteral("\u00e9");
    const QString expected = QStringLiteral("tab here next    ") + QChar(0xa0) + QStringLiteral("\u00e9");
    EXPECT_EQ(RewriteTodo::oneLine(step.subject), expected);
    EXPECT_EQ(RewriteTodo::forPlan({ step }, folder).todo,
        QStringLiteral("pick ") + rewriteStepId(0) + QStringLiteral(" # ") + expected + u'\n');
}

TEST(RewriteTodoTest, QuotesPathsForTheShell)
{
    // "\" is an ordinary file-name character here and stays as it is.
    const QString odd = QStringLiteral("/tmp/it's a \"dir\"\\x/.git/orvo-rebase");
    // Between single quotes the shell takes everything as it stands except the single quote
    // itself. Each one is therefore written as '\'', which closes the quotes, adds an escaped
    // quote and opens them again. The double quotes and the backslash need no change.
    const QString quotedBase = QStringLiteral("/tmp/it'\\''s a \"dir\"\\x/.git/orvo-rebase");
    const RewriteScript script = RewriteTodo::forPlan({ stepOf(0, Reword, QStringLiteral("New")) }, odd);
    EXPECT_EQ(script.todo, line("pick", 0) + amend(1, quotedBase));
    EXPECT_EQ(RewriteTodo::editor(odd + QStringLiteral("/todo")),
        QStringLiteral("cp '") + quotedBase + QStringLiteral("/todo'"));
    // A name that starts with "-" would be read by cp as an option, even in quotes; the "./" in
    // front makes it a path.
    EXPECT_EQ(RewriteTodo::editor(QStringLiteral("-todo")), QStringLiteral("cp './-todo'"));
    // An empty text still needs its quotes, or the shell would see no argument at all.
    EXPECT_EQ(RewriteTodo::quoted(QString()), QStringLiteral("''"));

    // The shell gives back exactly the quoted text.
    const QStringList texts { QStringLiteral("plain"), QStringLiteral("it's"), QStringLiteral("''"), QString(),
        QStringLiteral("$HOME `id` $(id) *"), QStringLiteral("back\\slash \\'"), QStringLiteral("line\nbreak"),
        QStringLiteral("\"double\" 'single'"), QStringLiteral("caf\u00e9 \u202e") };
    for (const QString& text : texts) {
        QProcess shell;
        // The format '%s' makes printf write its argument without reading escapes in it and
        // without adding a line feed, so the output can be compared exactly, even for the text
        // with a line break inside.
        shell.start(
            QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("printf '%s' ") + RewriteTodo::quoted(text) });
        ASSERT_TRUE(shell.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), text) << text.toStdString();
    }
}

TEST(RewriteTodoTest, RefusesTextsThatWouldBreakTheTodo)
{
    EXPECT_THROW(
        RewriteTodo::forPlan({ stepOf(0, Pick) }, folder + QStringLiteral("\nexec touch x")), ArgumentException);
    EXPECT_THROW(RewriteTodo::forPlan({ stepOf(0, Pick) }, folder + QStringLiteral("\r")), ArgumentException);
    // A zero character cannot be part of a shell argument, so the editor command refuses it
    // instead of being cut short there.
    EXPECT_THROW(RewriteTodo::editor(folder + QChar(0)), ArgumentException);
    RewriteStep step = stepOf(0, Pick);
    // The subject may hold line breaks because it is put on one line first. An id gets no such
    // repair: one that is not plain hexadecimal, or is empty, is a format error.
    step.id = QStringLiteral("abc1234\nexec touch x");
    EXPECT_THROW(RewriteTodo::forPlan({ step }, folder), FormatException);
    step.id = QString();
    EXPECT_THROW(RewriteTodo::forPlan({ step }, folder), FormatException);
}

TEST(RewriteTodoTest, ReadsTodoLinesBack)
{
    using Entry = RewriteTodo::Entry;
    // An entry lists the verb, the option such as -C, the id and the subject, in that order. No
    // entries means that the line names no commit.
    struct Row {
        QString line;
        QList<Entry> entries;
    };
    const QString abbreviated = QStringLiteral("abc1234");
    // The "#" before a subject is removed only when it stands alone or a space follows, so
    // "#tight" keeps it, and only once, so "# # spaced" gives "# spaced". It must also come right
    // after the id: the merge line keeps "topic # Merge" whole. Verb and id are returned as
    // written, without changing "s" to "squash" or the case of "ABC1234". Five hexadecimal digits
    // are too few for an id while seven are enough, and a tab does not separate words.
    const QList<Row> rows {
        { QStringLiteral("fixup -C abc1234 # Subject here"),
            { { QStringLiteral("fixup"), QStringLiteral("-C"), abbreviated, QStringLiteral("Subject here") } } },
        { QStringLiteral("pick abc1234"), { { QStringLiteral("pick"), QString(), abbreviated, QString() } } },
        { QStringLiteral("pick abc1234 #"), { { QStringLiteral("pick"), QString(), abbreviated, QString() } } },
        { QStringLiteral("pick abc1234 #tight"),
            { { QStringLiteral("pick"), QString(), abbreviated, QStringLiteral("#tight") } } },
        { QStringLiteral("pick abc1234 Plain subject"),
            { { QStringLiteral("pick"), QString(), abbreviated, QStringLiteral("Plain subject") } } },
        { QStringLiteral("  s   ABC1234    # # spaced  \r\r"),
            { { QStringLiteral("s"), QString(), QStringLiteral("ABC1234"), QStringLiteral("# spaced") } } },
        { QStringLiteral("merge -C abc1234 topic # Merge"),
            { { QStringLiteral("merge"), QStringLiteral("-C"), abbreviated, QStringLiteral("topic # Merge") } } },
        { QStringLiteral("exec git commit --amend"), {} },
        { QStringLiteral("# pick abc1234 commented"), {} },
        { QStringLiteral("label onto"), {} },
        { QStringLiteral("break"), {} },
        { QStringLiteral("fixup -C"), {} },
        { QStringLiteral("fixup -C nothex1 x"), {} },
        { QStringLiteral("pick abc12 short"), {} },
        { QStringLiteral("pick\tabc1234 tab"), {} },
        { QString(), {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line.toStdString());
        EXPECT_EQ(RewriteTodo::commits(row.line), row.entries);
        // The result of parse has no place for the option, so only verb, id and subject can be
        // compared with the entry.
        const QList<RebaseCommit> commits = RewriteTodo::parse(row.line);
        ASSERT_EQ(commits.size(), row.entries.size());
        if (!commits.isEmpty()) {
            const Entry& entry = row.entries.first();
            EXPECT_EQ(
                commits.first(), (RebaseCommit { .action = entry.verb, .id = entry.id, .subject = entry.subject }));
        }
    }

    // Windows line endings, the blank line, the exec line and the comment must all leave no trace,
    // so two commits come out of five lines of content.
    const QString todo = QStringLiteral("pick abc1234 # One\r\n\r\nexec make\r\nfixup -c def5678 # Two\r\n# comment\n");
    const QList<RebaseCommit> commits = RewriteTodo::parse(todo);
    EXPECT_EQ(commits,
        (QList<RebaseCommit> {
            RebaseCommit { .action = QStringLiteral("pick"), .id = abbreviated, .subject = QStringLiteral("One") },
            RebaseCommit { .action = QStringLiteral("fixup"),
                .id = QStringLiteral("def5678"),
                .subject = QStringLiteral("Two") } }));
    EXPECT_TRUE(RewriteTodo::parse(QString()).isEmpty());

    // What this side writes reads back as the same steps.
    const RewriteScript script = RewriteTodo::forPlan({ stepOf(0, Pick), stepOf(1, Squash), stepOf(2, Drop) }, folder);
    // Exec lines give no commit, so the count is three whatever amend lines the script holds. The
    // drop is listed as well, and the squash comes back under the verb it was written with, fixup.
    const QList<RebaseCommit> written = RewriteTodo::parse(script.todo);
    ASSERT_EQ(written.size(), 3);
    EXPECT_EQ(written.at(1),
        (RebaseCommit {
            .action = QStringLiteral("fixup"), .id = rewriteStepId(1), .subject = QStringLiteral("Subject 1") }));
}

TEST(RewriteTodoTest, FirstReplayedSkipsDrops)
{
    // Both spellings, "drop" and "d", are passed over, and so is the exec line, since it names no
    // commit. The first pick after them is the answer, not the last.
    EXPECT_EQ(RewriteTodo::firstReplayed(
                  QStringLiteral("drop abc1234 a\nd bcd2345 b\nexec x\npick cde3456 c\npick def4567 d")),
        (RewriteTodo::Entry { QStringLiteral("pick"), QString(), QStringLiteral("cde3456"), QStringLiteral("c") }));
    EXPECT_EQ(RewriteTodo::firstReplayed(QStringLiteral("drop abc1234 a\n")), RewriteTodo::Entry {});
    // The null verb is how a caller tells that no commit is left to replay.
    EXPECT_TRUE(RewriteTodo::firstReplayed(QString()).verb.isNull());
}

TEST(RewriteTodoTest, RepeatsMessageAndFoldsAgain)
{
    const QString full = QStringLiteral("abc1234") + QString(33, u'f');
    struct Row {
        const char* name;
        QString todo;
        QString fixups;
        bool repeats;
        bool foldsAgain;
    };
    const QList<Row> rows {
        { "squash after squash", QStringLiteral("squash abc1234 x"), QStringLiteral("squash ") + full + u'\n', true,
            true },
        { "short squash after fixup and squash", QStringLiteral("s abc1234 x"),
            QStringLiteral("fixup 1111111\nsquash ") + full, true, true },
        { "fixup -C", QStringLiteral("fixup -C abc1234 x"), QStringLiteral("squash 2222222"), true, false },
        { "fixup -c", QStringLiteral("f -c abc1234 x"), QStringLiteral("squash ") + full, true, true },
        { "plain fixup", QStringLiteral("fixup abc1234 x"), QStringLiteral("squash ") + full, false, true },
        { "squash after fixups only", QStringLiteral("squash abc1234"), QStringLiteral("fixup 1111111\n"), false,
            false },
        { "pick next", QStringLiteral("pick abc1234"), QStringLiteral("squash ") + full, false, false },
        { "drop before the squash", QStringLiteral("drop 9999999\nsquash abc1234"), QStringLiteral("squash ") + full,
            true, true },
        { "blank lines after the last fixup", QStringLiteral("f abc1234"),
            QStringLiteral("fixup ") + full + QStringLiteral("\n\n   \n"), false, true },
        { "spaces around the last word", QStringLiteral("fixup abc1234"),
            QStringLiteral("  fixup   ") + full + QStringLiteral("  "), false, true },
        { "squash not at line start", QStringLiteral("squash abc1234"),
            QStringLiteral(" squash 1111111\nfixup 3333333"), false, false },
        { "nothing", QString(), QString(), false, false },
        { "no fixups", QStringLiteral("squash abc1234"), QString(), false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RewriteTodo::repeatsMessage(row.todo, row.fixups), row.repeats);
        EXPECT_EQ(RewriteTodo::foldsAgain(row.todo, row.fixups), row.foldsAgain);
    }
}

TEST(RewriteTodoTest, HostileTextsNeverBreakTheReaders)
{
    QString noise;
    // 7919 is odd and so shares no factor with 0x2000, which means that the values run through all
    // 8192 characters below 0x2000 before they repeat. The noise thus holds zero characters,
    // carriage returns and line feeds, about twelve times over, and breaks into many lines.
    // Staying below 0x2000 keeps surrogates out.
    for (int i = 0; i < 100000; ++i)
        noise += QChar(static_cast<char16_t>((i * 7919) % 0x2000));
    // Between its two real steps this text has 100,000 blank lines, and the second step has a
    // million spaces before its subject. They make any reader slow that goes back over blanks
    // again and again.
    const QString lines = QStringLiteral("pick abc1234 ") + noise + QStringLiteral("\n") + QString(100000, u'\n')
        + QStringLiteral("squash def5678 ") + QString(1000000, u' ') + QStringLiteral("end");
    const QList<RewriteTodo::Entry> entries = RewriteTodo::commits(noise + u'\n' + lines);
    // The noise has line feeds of its own, so the count is only bounded from below, by the pick
    // and the squash.
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries.last().subject, QStringLiteral("end"));
    EXPECT_FALSE(RewriteTodo::repeatsMessage(lines, noise));
    EXPECT_FALSE(RewriteTodo::foldsAgain(lines, noise));

    QList<RewriteStep> plan;
    // The actions repeat as pick, squash, drop, so 30,000 steps make 10,000 groups, each with one
    // squash and therefore one message. The 10,000 amend lines give no commits when read back, but
    // the drops do, which leaves 30,000.
    for (qsizetype i = 0; i < 30000; ++i)
        plan.append(stepOf(i, i % 3 == 0 ? Pick : (i % 3 == 1 ? Squash : Drop), QStringLiteral("M") + QChar(0)));
    const RewriteScript script = RewriteTodo::forPlan(plan, folder);
    EXPECT_EQ(script.messages.size(), 10000);
    EXPECT_EQ(RewriteTodo::parse(script.todo).size(), 30000);
}

TEST(RewriteTodoTest, GitCarriesOutARewriteOfSquashesFixupsRewordsAndDrops)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QString root = QFileInfo(temporary.path()).canonicalFilePath() + QStringLiteral("/my 'repo \"$x\"");
    ASSERT_TRUE(QDir().mkpath(root));
    TestRepository::runGit(
        root, { QStringLiteral("init"), QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("main") });
    // An EXPECT is used because the ASSERT macros return without a value and cannot stand in a
    // lambda that returns one. After a failure the test therefore goes on with the output it got.
    auto git = [&root](const QStringList& arguments) {
        const auto output = TestRepository::runGit(root, arguments);
        EXPECT_EQ(output.exitCode, 0) << output.standardError.toStdString();
        return output;
    };
    // A commit adds one file of its own that holds the file's name. No two commits touch the same
    // file, so folding and dropping them cannot cause a conflict.
    auto commit = [&](const QString& file, const QString& message) {
        writeFile(root + u'/' + file, file.toUtf8() + '\n');
        git({ QStringLiteral("add"), QStringLiteral("--"), file });
        git({ QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), message });
    };
    commit(QStringLiteral("base.txt"), QStringLiteral("Base"));
    const QString base = git({ QStringLiteral("rev-parse"), QStringLiteral("HEAD") }).text();
    commit(QStringLiteral("a.txt"), QStringLiteral("Add a"));
    commit(QStringLiteral("b.txt"), QStringLiteral("Add b"));
    commit(QStringLiteral("c.txt"), QStringLiteral("Add c\n\nBody of c."));
    commit(QStringLiteral("d.txt"), QStringLiteral("Add d"));
    commit(QStringLiteral("e.txt"), QStringLiteral("Add e"));
    commit(QStringLiteral("f.txt"), QStringLiteral("Add f"));
    commit(QStringLiteral("g.txt"), QStringLiteral("Add g"));
    commit(QStringLiteral("h.txt"), QStringLiteral("Add h"));

    // The range as the branch reader lists it: oldest first, messages without trailing line feeds.
    const QByteArray listing = git({ QStringLiteral("log"), QStringLiteral("--reverse"), QStringLiteral("-z"),
                                       QStringLiteral("--format=%H%x1f%s%x1f%B"), base + QStringLiteral("..HEAD") })
                                   .standardOutput;
    QList<RewriteStep> range;
    // Messages contain line feeds, so the records are split at the zero characters that -z writes
    // and the fields at 0x1f, which none of these messages contains. An empty piece after the last
    // separator is skipped.
    for (const QByteArray& record : listing.split('\0')) {
        if (record.isEmpty())
            continue;
        const QList<QByteArray> parts = record.split('\x1f');
        ASSERT_EQ(parts.size(), 3);
        QString message = QString::fromUtf8(parts.at(2));
        while (message.endsWith(u'\n'))
            message.chop(1);
        range.append(
            RewriteStep { QString::fromUtf8(parts.at(0)), QString::fromUtf8(parts.at(1)), message, Pick, message });
    }
    ASSERT_EQ(range.size(), 8);

    // The quotes, "$HOME" and the backticks would change if a shell read the message, the line
    // endings must come out as line feeds, and the last line would be lost if git treated it as a
    // comment.
    const QString reworded
        = QStringLiteral("Reword b: it's \u201cquoted\u201d $HOME `id`\r\n\r\n# kept, not a comment");
    const QString typed = QStringLiteral("G and H together\n\nTyped body.");
    // Here b is reworded, d and e fold into c, f is dropped and h folds into g. The text for step
    // 7 has to follow its squash, since a pick ignores typed text and a later change of action in
    // the group would clear it.
    const RewriteDraft draft = RewriteDraft::of(range)
                                   .with(1, Reword)
                                   .withMessage(1, reworded)
                                   .with(3, Squash)
                                   .with(4, Fixup)
                                   .with(5, Drop)
                                   .with(7, Squash)
                                   .withMessage(7, typed);
    // A refused plan must stop the test here, before git is started on it.
    ASSERT_EQ(draft.refusal(), QString());

    // Written the way the rebase writer writes them: the todo, and each message trimmed with one line feed.
    const QString gitDir = root + QStringLiteral("/.git");
    const QString planFolder = gitDir + QStringLiteral("/orvo-rebase");
    ASSERT_TRUE(QDir().mkpath(planFolder));
    const RewriteScript script = RewriteTodo::forPlan(draft.plan(), planFolder);
    // The three messages are the reword of b, the default message for c with d, and the text typed
    // for g with h. Their order decides which file an amend line reads.
    ASSERT_EQ(script.messages.size(), 3);
    writeFile(planFolder + QStringLiteral("/todo"), script.todo.toUtf8());
    for (qsizetype k = 0; k < script.messages.size(); ++k) {
        QString message = script.messages.at(k);
        // The amend runs with verbatim cleanup, so git takes the file as it is. Trailing white
        // space has to go before the single line feed is added.
        while (!message.isEmpty() && message.back().isSpace())
            message.chop(1);
        // The file names count from 1, as in the amend lines, while k counts from 0.
        writeFile(planFolder + QStringLiteral("/%1.txt").arg(k + 1), message.toUtf8() + '\n');
    }

    {
        // The inner block ends the life of the environment object before the git calls that follow
        // the rebase.
        ScopedEnvironment environment;
        environment.set("GIT_SEQUENCE_EDITOR", RewriteTodo::editor(planFolder + QStringLiteral("/todo")).toUtf8());
        // Nothing of the plan may need an editor.
        environment.set("GIT_EDITOR", "false");
        const auto rebase = TestRepository::runGit(root, { QStringLiteral("rebase"), QStringLiteral("-i"), base });
        ASSERT_EQ(rebase.exitCode, 0) << rebase.standardError.toStdString();
    }

    const QByteArray log = git({ QStringLiteral("log"), QStringLiteral("--reverse"), QStringLiteral("-z"),
                                   QStringLiteral("--format=%s%x1f%B"), base + QStringLiteral("..HEAD") })
                               .standardOutput;
    QStringList subjects;
    QStringList messages;
    for (const QByteArray& record : log.split('\0')) {
        if (record.isEmpty())
            continue;
        const QList<QByteArray> parts = record.split('\x1f');
        ASSERT_EQ(parts.size(), 2);
        subjects.append(QString::fromUtf8(parts.at(0)));
        messages.append(QString::fromUtf8(parts.at(1)));
    }
    // Eight commits become four: a, the reworded b, c with d and e, and g with h.
    EXPECT_EQ(subjects,
        (QStringList { QStringLiteral("Add a"), QStringLiteral("Reword b: it's \u201cquoted\u201d $HOME `id`"),
            QStringLiteral("Add c"), QStringLiteral("G and H together") }));
    EXPECT_EQ(
        messages.at(1), QStringLiteral("Reword b: it's \u201cquoted\u201d $HOME `id`\n\n# kept, not a comment\n"));
    // This is the default message of a group: the texts of c and d joined by a blank line. The
    // text of e is missing because a fixup adds its changes but not its message.
    EXPECT_EQ(messages.at(2), QStringLiteral("Add c\n\nBody of c.\n\nAdd d\n"));
    EXPECT_EQ(messages.at(3), typed + u'\n');

    // The folded commits are gone, the dropped one with its file; every other change is still there.
    const QString files = git({ QStringLiteral("ls-files") }).text();
    // The file e.txt is there although the message "Add e" is gone, since a fold keeps the
    // changes. Only f.txt is missing, from the dropped commit.
    EXPECT_EQ(files.split(u'\n'),
        (QStringList { QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("base.txt"),
            QStringLiteral("c.txt"), QStringLiteral("d.txt"), QStringLiteral("e.txt"), QStringLiteral("g.txt"),
            QStringLiteral("h.txt") }));
    // Git removes this folder when a rebase ends, so finding it would mean that the rebase stopped
    // halfway.
    EXPECT_FALSE(QFileInfo::exists(gitDir + QStringLiteral("/rebase-merge")));
    // The plan folder is still there, but it lies inside .git and so does not show up as an
    // untracked file.
    EXPECT_EQ(git({ QStringLiteral("status"), QStringLiteral("--porcelain") }).text(), QString());
    for (const QString& gone : { QStringLiteral("Add b"), QStringLiteral("Add d"), QStringLiteral("Add e"),
             QStringLiteral("Add f"), QStringLiteral("Add h") })
        EXPECT_FALSE(subjects.contains(gone)) << gone.toStdString();
}

// The two texts are the state before the replay, and the expected value holds both texts after it.
// Its linesDone counts the steps left in the done text; comment lines do not count, so a done text
// with only a comment gives 0.
struct ReplayCase {
    std::string name;
    QString todo;
    QString done;
    RewriteTodo::Replay expected;
};

// GoogleTest picks this overload by the type of the parameter and prints the name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const ReplayCase& replay, std::ostream* out)
{
    *out << replay.name;
}

class ReplayLastTest : public testing::TestWithParam<ReplayCase> { };

// The step git took off the todo list goes back to its head, and nothing else moves.
TEST_P(ReplayLastTest, PutsTheLastDoneStepBackAtTheHeadOfTheTodo)
{
    const ReplayCase& replay = GetParam();
    EXPECT_EQ(RewriteTodo::replayLast(replay.todo, replay.done), replay.expected);
}

INSTANTIATE_TEST_SUITE_P(RewriteTodoTest, ReplayLastTest,
    testing::Values(
        ReplayCase { "pick", "pick ccc # third\n", "pick aaa # first\npick bbb # second\n",
            { .todo = "pick bbb # second\npick ccc # third\n", .done = "pick aaa # first\n", .linesDone = 1 } },
        ReplayCase { "last pick with an empty todo", "", "pick aaa # first\n",
            { .todo = "pick aaa # first\n", .done = "", .linesDone = 0 } },
        ReplayCase { "exec line after comments", "pick ccc\n",
            "pick aaa\n# a comment\nexec git commit --amend -F '/p/1.txt'\n\n",
            { .todo = "exec git commit --amend -F '/p/1.txt'\npick ccc\n",
                .done = "pick aaa\n# a comment\n",
                .linesDone = 1 } },
        ReplayCase { "nothing done", "pick aaa\n", "# only a comment\n",
            { .todo = "pick aaa\n", .done = "# only a comment\n", .linesDone = 0 } },
        // Git put the step it could not apply back itself: a second replay must not list it twice.
        ReplayCase { "step already put back", "pick bbb # second\npick ccc # third\n",
            "pick aaa # first\npick bbb # second\n",
            { .todo = "pick bbb # second\npick ccc # third\n", .done = "pick aaa # first\n", .linesDone = 1 } }),
    [](const testing::TestParamInfo<ReplayCase>& info) {
        // Test names may not contain spaces, so anything but letters and digits becomes "_", and
        // two names must still differ after that. The cast is needed because std::isalnum is
        // undefined for negative char values.
        std::string name;
        for (const char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

struct StepMessageCase {
    std::string name;
    QString done;
    QString todo;
    std::optional<RewriteTodo::StepMessage> expected;
};

void PrintTo(const StepMessageCase& step, std::ostream* out)
{
    *out << step.name;
}

class StepMessageTest : public testing::TestWithParam<StepMessageCase> { };

// The message the plan gives the step git recorded last: a pick's own, a fold's group's first commit's, and a
// rewrite's message file wherever the group's amend line comes.
TEST_P(StepMessageTest, NamesWhereThePlannedMessageOfTheLastDoneStepComesFrom)
{
    const StepMessageCase& step = GetParam();
    EXPECT_EQ(RewriteTodo::stepMessage(step.done, step.todo), step.expected);
}

// Makes a genuine amend line by planning one reworded commit and taking the line after its pick,
// so the cases follow the format that forPlan writes. Only the folder of the argument is used: the
// plan has one message, so the file is 1.txt whatever name is passed, and callers must pass that
// name.
QString amendLine(const QString& file)
{
    const RewriteScript script = RewriteTodo::forPlan(
        { RewriteStep {
            .id = "1111111", .subject = "s", .original = "s\n", .action = RewriteAction::Reword, .message = "t" } },
        QFileInfo(file).path());
    return script.todo.split(u'\n').at(1);
}

INSTANTIATE_TEST_SUITE_P(RewriteTodoTest, StepMessageTest,
    testing::Values(StepMessageCase { "pick", "pick aaaaaaa # first\npick bbbbbbb # second\n", "pick ccccccc # third\n",
                        RewriteTodo::StepMessage { .commit = "bbbbbbb", .file = std::nullopt } },
        StepMessageCase { "fixup keeps its group's first message", "pick aaaaaaa # first\nfixup bbbbbbb # second\n",
            "fixup ccccccc # third\npick ddddddd\n",
            RewriteTodo::StepMessage { .commit = "aaaaaaa", .file = std::nullopt } },
        StepMessageCase { "reword with its amend line to come", "pick aaaaaaa\n",
            amendLine("/p/1.txt") + "\npick ccccccc\n",
            RewriteTodo::StepMessage { .commit = "aaaaaaa", .file = QStringLiteral("/p/1.txt") } },
        StepMessageCase { "pick whose group is amended after its folds", "pick aaaaaaa\n",
            "fixup bbbbbbb\n" + amendLine("/p/1.txt") + "\npick ccccccc\n",
            RewriteTodo::StepMessage { .commit = "aaaaaaa", .file = QStringLiteral("/p/1.txt") } },
        StepMessageCase { "the amend line itself", "pick aaaaaaa\n" + amendLine("/p/1.txt") + "\n", "pick ccccccc\n",
            RewriteTodo::StepMessage { .commit = QString(), .file = QStringLiteral("/p/1.txt") } },
        StepMessageCase { "exec", "pick aaaaaaa\nexec make\n", "pick ccccccc\n", std::nullopt },
        StepMessageCase { "nothing done", "# only a comment\n", "pick aaaaaaa\n", std::nullopt }),
    [](const testing::TestParamInfo<StepMessageCase>& info) {
        // As in the replay suite, the case name is made into a legal test name: "nothing done"
        // becomes "nothing_done".
        std::string name;
        for (const char c : info.param.name)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(RewriteTodoTest, FindsTheMessageFileOfItsOwnAmendLinesOnly)
{
    // The folder has a single quote, a "$" and double quotes, so the path comes back right only if
    // the reader undoes the quoting that forPlan applied.
    const RewriteScript script = RewriteTodo::forPlan(
        { RewriteStep {
            .id = "1111111", .subject = "s", .original = "s\n", .action = RewriteAction::Reword, .message = "t" } },
        QStringLiteral("/it's a $HOME \"dir\"/orvo-rebase"));
    const QString amend = script.todo.split(u'\n').at(1);
    EXPECT_EQ(RewriteTodo::amendMessageFile(amend), QStringLiteral("/it's a $HOME \"dir\"/orvo-rebase/1.txt"));
    // The script ends with a line feed, and the empty piece after it must not be taken for the
    // last step.
    EXPECT_EQ(RewriteTodo::lastStep(script.todo), amend);
    // An exec line of another kind names no message file, and neither does a pick, so the answer
    // is no value instead of a guess from the line's last word.
    EXPECT_EQ(RewriteTodo::amendMessageFile(QStringLiteral("exec make test")), std::nullopt);
    EXPECT_EQ(RewriteTodo::amendMessageFile(QStringLiteral("pick 1111111 # s")), std::nullopt);
}
