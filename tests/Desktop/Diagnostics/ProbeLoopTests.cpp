/*
 * Checks the stages a probe command passes through, each on its own and without a window. Bytes
 * from a pipe become lines, a line becomes a word and an argument, and the loop hands the argument
 * to the handler registered for the word. Handlers then read their argument as Base64 text, a
 * theme or a size, and one more check covers the text search in a diff. Most stages are tables of
 * named cases, in which an empty optional stands for input that must be refused.
 */
#include "Desktop/Diagnostics/Probe/Commands/LifecycleCommands.h"
#include "Desktop/Diagnostics/Probe/ProbeCommandLoop.h"
#include "Desktop/Diagnostics/Probe/ProbeContext.h"
#include "Desktop/Diagnostics/Probe/ProbeInputLines.h"
#include "Domain/Presentation/Diff/DiffDocument.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace Orvo::Tests {
namespace {

using Desktop::ProbeCommandLoop;

struct TokenCase {
    std::string name;
    QString line;
    // Empty when the line is empty or starts with a blank, so such a line can't name a command.
    QString word;
    // Everything after the first blank, unchanged. QString() also equals an empty text that isn't
    // null, so the cases don't tell the two apart.
    QString argument;
};

void PrintTo(const TokenCase& token, std::ostream* out)
{
    *out << token.name;
}

class ProbeTokens : public testing::TestWithParam<TokenCase> { };

TEST_P(ProbeTokens, SplitAtTheFirstBlankOnly)
{
    const auto [word, argument] = ProbeCommandLoop::tokenize(GetParam().line);
    EXPECT_EQ(word, GetParam().word);
    EXPECT_EQ(argument, GetParam().argument);
}

// "open /a b/c  d" is cut at index 4 and keeps both blanks before the "d", which lets paths hold
// blanks. " ping" is cut at index 0 and leaves an empty word. A tab doesn't cut, so "ping\tnow"
// stays one word.
INSTANTIATE_TEST_SUITE_P(Lines, ProbeTokens,
    testing::Values(TokenCase { "WordAlone", QStringLiteral("ping"), QStringLiteral("ping"), QString() },
        TokenCase {
            "PathWithBlanks", QStringLiteral("open /a b/c  d"), QStringLiteral("open"), QStringLiteral("/a b/c  d") },
        TokenCase { "TrailingBlank", QStringLiteral("size "), QStringLiteral("size"), QString() },
        TokenCase { "LeadingBlank", QStringLiteral(" ping"), QString(), QStringLiteral("ping") },
        TokenCase { "TabIsOrdinary", QStringLiteral("ping\tnow"), QStringLiteral("ping\tnow"), QString() },
        TokenCase { "EmptyLine", QString(), QString(), QString() }),
    CaseName {});

// Runs the loop over the lines; what the handlers saw, the error lines and whether quit was called.
struct LoopRun {
    // "ping" is noted bare and "open" with its argument, in the order of the calls.
    QStringList calls;
    QStringList errors;
    // Stays false when the input merely ends; only the quit command sets it.
    bool quit = false;
    // Both the index of the next line and the number handed out so far, which shows whether the
    // loop read past a quit.
    qsizetype linesRead = 0;
};

// Registers three handlers and feeds the lines from memory. Everything is recorded in the LoopRun
// through references, and it is returned only after the loop has ended.
LoopRun runOver(const QStringList& lines)
{
    ProbeCommandLoop loop;
    LoopRun run;
    // A handler may take no argument; whatever follows its word is then dropped.
    loop.add(QStringLiteral("ping"), [&run] { run.calls.append(QStringLiteral("ping")); });
    loop.add(QStringLiteral("open"),
        [&run](const QString& argument) { run.calls.append(QStringLiteral("open:") + argument); });
    // Serves as the handler that can fail: theme throws for a name it doesn't know. The index it
    // returns otherwise is not needed here.
    loop.add(QStringLiteral("theme"), [](const QString& argument) { Desktop::LifecycleCommands::theme(argument); });
    // The three callbacks are the source of lines, the sink for error lines and the quit action.
    // The source gives std::nullopt after the last line, which ends the loop.
    loop.run([&] { return run.linesRead < lines.size() ? std::optional(lines.at(run.linesRead++)) : std::nullopt; },
        [&run](const QString& line) { run.errors.append(line); }, [&run] { run.quit = true; });
    return run;
}

TEST(ProbeLoop, CallsEachWordsHandlerAndIgnoresTheRest)
{
    // Only the first and fifth lines reach a handler. "PING" differs in case, " ping" and the
    // empty line have an empty word, and "nope" is unknown; none of these is reported as an error.
    const LoopRun run = runOver({ QStringLiteral("ping extra"), QStringLiteral("PING"), QStringLiteral(" ping"),
        QString(), QStringLiteral("open /x y"), QStringLiteral("nope") });
    EXPECT_EQ(run.calls, (QStringList { QStringLiteral("ping"), QStringLiteral("open:/x y") }));
    EXPECT_EQ(run.errors, QStringList());
    // The input ended: no quit.
    EXPECT_FALSE(run.quit);
}

TEST(ProbeLoop, AFailingHandlerWritesItsWordAndTheLoopGoesOn)
{
    const LoopRun run = runOver({ QStringLiteral("theme Dark"), QStringLiteral("ping") });
    // The error line names the word alone, without the argument or the reason.
    EXPECT_EQ(run.errors, QStringList { QStringLiteral("ORVO_PROBE_ERROR theme") });
    EXPECT_EQ(run.calls, QStringList { QStringLiteral("ping") });
}

TEST(ProbeLoop, QuitWithAnyArgumentEndsTheLoopBeforeTheNextLine)
{
    // quit is not among the words runOver registers; the loop knows it by itself and ignores the
    // "now".
    const LoopRun run = runOver({ QStringLiteral("ping"), QStringLiteral("quit now"), QStringLiteral("ping") });
    EXPECT_TRUE(run.quit);
    EXPECT_EQ(run.calls, QStringList { QStringLiteral("ping") });
    // The third line was never asked for, so quitting doesn't wait for more input.
    EXPECT_EQ(run.linesRead, 2);
}

TEST(ProbeLoop, AWordRegisteredTwiceFails)
{
    ProbeCommandLoop loop;
    loop.add(QStringLiteral("ping"), [] {});
    // The second handler takes an argument and the first doesn't, yet the word alone decides that
    // it is a duplicate.
    EXPECT_THROW(loop.add(QStringLiteral("ping"), [](const QString&) {}), std::logic_error);
    loop.add(QStringLiteral("Ping"), [] {});
    // Words that differ in case are separate and come in the order they were added. The refused
    // one left no second entry.
    EXPECT_EQ(loop.words(), (QStringList { QStringLiteral("ping"), QStringLiteral("Ping") }));
}

struct InputBytesCase {
    std::string name;
    QByteArray bytes;
    QStringList lines;
};

void PrintTo(const InputBytesCase& input, std::ostream* out)
{
    *out << input.name;
}

class ProbeInput : public testing::TestWithParam<InputBytesCase> { };

// The bytes written through a real pipe, a few at a time, so that line ends and characters fall across reads.
TEST_P(ProbeInput, ReadsTheLinesTheBytesHold)
{
    // Each case must give the same lines for every step. All of them are shorter than 4096 bytes,
    // so the last step writes them in one go.
    for (const qsizetype step : { qsizetype(1), qsizetype(2), qsizetype(4096) }) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        // The whole input is written before anything reads, so a case has to fit into the pipe's
        // buffer; a longer one would block in write for good.
        const QByteArray& bytes = GetParam().bytes;
        for (qsizetype at = 0; at < bytes.size(); at += step)
            ASSERT_GT(
                ::write(ends[1], bytes.constData() + at, static_cast<size_t>(std::min(step, bytes.size() - at))), 0);
        ::close(ends[1]);
        // The write end has to be closed by now, or the reader would wait for more after the last
        // byte instead of seeing the end.
        Desktop::ProbeInputLines lines(ends[0]);
        QStringList read;
        // An empty line is an optional that holds an empty text, so it doesn't stop this loop;
        // only the end of the input does.
        while (const std::optional<QString> line = lines.next())
            read.append(*line);
        ::close(ends[0]);
        EXPECT_EQ(read, GetParam().lines) << "written " << step << " bytes at a time";
    }
}

// The character that decoding puts in place of bytes that aren't valid UTF-8; the input and the
// decode cases both expect it.
const QString replacement = QString(QChar(0xFFFD));

// "\r", "\n" and "\r\n" each end one line, so "ping\r\n\r\nstatus\r\n" gives three, the middle one
// empty. A last line counts without its end. Byte order marks are dropped, and the UTF-16 one also
// switches the decoding. That case states its length, 12, because the literal holds NUL bytes and
// would otherwise be cut at the first. The partial mark is compared with what Qt makes of the same
// two bytes.
INSTANTIATE_TEST_SUITE_P(Streams, ProbeInput,
    testing::Values(
        InputBytesCase { "LineFeeds", "ping\nstatus\n", { QStringLiteral("ping"), QStringLiteral("status") } },
        InputBytesCase { "CarriageReturns", "ping\rstatus\r", { QStringLiteral("ping"), QStringLiteral("status") } },
        InputBytesCase { "CarriageReturnLineFeeds", "ping\r\n\r\nstatus\r\n",
            { QStringLiteral("ping"), QString(), QStringLiteral("status") } },
        InputBytesCase { "LastLineWithoutEnd", "ping\nquit", { QStringLiteral("ping"), QStringLiteral("quit") } },
        InputBytesCase { "Empty", "", {} },
        InputBytesCase { "Utf8", "open /tmp/\xc3\xa9t\xc3\xa9\n", { QStringLiteral("open /tmp/\u00e9t\u00e9") } },
        InputBytesCase { "InvalidUtf8", "pi\xffng\n", { QStringLiteral("pi") + replacement + QStringLiteral("ng") } },
        InputBytesCase { "CutSequenceAtTheEnd", "ping\xc3", { QStringLiteral("ping") + replacement } },
        InputBytesCase { "Utf8ByteOrderMark", "\xef\xbb\xbfping\n", { QStringLiteral("ping") } },
        InputBytesCase { "Utf16ByteOrderMark", QByteArray("\xff\xfep\0i\0n\0g\0\n\0", 12), { QStringLiteral("ping") } },
        InputBytesCase { "APartOfAByteOrderMarkAlone", "\xef\xbb", { QString::fromUtf8("\xef\xbb") } }),
    CaseName {});

struct DecodeCase {
    std::string name;
    QString argument;
    // std::nullopt expects an exception, while a held QString() expects an empty text, as in the
    // "Empty" case.
    std::optional<QString> text;
};

void PrintTo(const DecodeCase& decode, std::ostream* out)
{
    *out << decode.name;
}

class ProbeDecode : public testing::TestWithParam<DecodeCase> { };

TEST_P(ProbeDecode, GivesTheTextOrFails)
{
    if (GetParam().text)
        EXPECT_EQ(Desktop::ProbeContext::decode(GetParam().argument), *GetParam().text);
    else
        EXPECT_THROW(Desktop::ProbeContext::decode(GetParam().argument), std::invalid_argument);
}

INSTANTIATE_TEST_SUITE_P(Arguments, ProbeDecode,
    testing::Values(DecodeCase { "Empty", QString(), QString() },
        DecodeCase { "Message", QStringLiteral("Rml4IHBhcnNlcg=="), QStringLiteral("Fix parser") },
        DecodeCase { "BlanksAndBreaksInside", QStringLiteral("Rml4I HBh\tcnNl\ncg=="), QStringLiteral("Fix parser") },
        DecodeCase { "LinesAndUnicode", QString::fromLatin1(QByteArray("Ein \xc3\xa9\nzwei").toBase64()),
            QStringLiteral("Ein \u00e9\nzwei") },
        DecodeCase { "InvalidUtf8Inside", QString::fromLatin1(QByteArray("a\xff").toBase64()),
            QStringLiteral("a") + replacement },
        DecodeCase { "NotBase64", QStringLiteral("Fix parser!"), std::nullopt },
        DecodeCase { "NotLatin", QStringLiteral("\u00e9\u00e9\u00e9\u00e9"), std::nullopt }),
    CaseName {});

struct ThemeCase {
    std::string name;
    QString argument;
    // std::nullopt means that the argument must be refused with std::invalid_argument.
    std::optional<int> index;
};

void PrintTo(const ThemeCase& theme, std::ostream* out)
{
    *out << theme.name;
}

class ProbeTheme : public testing::TestWithParam<ThemeCase> { };

TEST_P(ProbeTheme, NamesItsIndexOrFails)
{
    if (GetParam().index)
        EXPECT_EQ(Desktop::LifecycleCommands::theme(GetParam().argument), *GetParam().index);
    else
        EXPECT_THROW(Desktop::LifecycleCommands::theme(GetParam().argument), std::invalid_argument);
}

// "dark" is an alias that holds only in lower case, so "Dark" fails, while "LIGHT" is accepted in
// any case and gives 1. A number is taken as the index itself: "2" gives 2.
INSTANTIATE_TEST_SUITE_P(Arguments, ProbeTheme,
    testing::Values(ThemeCase { "DarkIsGraphite", QStringLiteral("dark"), 3 },
        ThemeCase { "DarkCapitalisedIsNoName", QStringLiteral("Dark"), std::nullopt },
        ThemeCase { "LightInAnyCase", QStringLiteral("LIGHT"), 1 },
        ThemeCase { "MemberName", QStringLiteral("darkvantablack"), 5 }, ThemeCase { "Number", QStringLiteral("2"), 2 },
        ThemeCase { "Nothing", QString(), std::nullopt }, ThemeCase { "Word", QStringLiteral("blue"), std::nullopt }),
    CaseName {});

struct SizeCase {
    std::string name;
    QString argument;
    // Unlike the theme and decode cases, std::nullopt is the returned value here; a bad size
    // doesn't throw.
    std::optional<QSize> size;
};

void PrintTo(const SizeCase& size, std::ostream* out)
{
    *out << size.name;
}

class ProbeSize : public testing::TestWithParam<SizeCase> { };

TEST_P(ProbeSize, ReadsTwoNumbersOrNothing)
{
    EXPECT_EQ(Desktop::LifecycleCommands::sizeOf(GetParam().argument), GetParam().size);
}

// Exactly one blank has to stand between exactly two numbers, so "1000  700" and "1 2 3" give
// nothing. Signs are read and no range is checked: "+1000 -7" becomes 1000 by -7.
INSTANTIATE_TEST_SUITE_P(Arguments, ProbeSize,
    testing::Values(SizeCase { "TwoNumbers", QStringLiteral("1000 700"), QSize(1000, 700) },
        SizeCase { "Signs", QStringLiteral("+1000 -7"), QSize(1000, -7) },
        SizeCase { "OneNumber", QStringLiteral("1000"), std::nullopt },
        SizeCase { "TwoBlanks", QStringLiteral("1000  700"), std::nullopt },
        SizeCase { "Words", QStringLiteral("wide high"), std::nullopt },
        SizeCase { "ThreeNumbers", QStringLiteral("1 2 3"), std::nullopt },
        SizeCase { "Nothing", QString(), std::nullopt }),
    CaseName {});

TEST(ProbeContextShows, FindsTextWithinOneDisplayedLineOnly)
{
    // Built by hand, with the marker both as the kind and as the first character of the text,
    // which is why a search can include it.
    Domain::DiffDocument document;
    document.presentation.lines = Domain::DisplayLines(
        QList<Domain::PatchLine> { Domain::PatchLine { .kind = u' ', .text = QStringLiteral(" unchanged") },
            Domain::PatchLine { .kind = u'+', .text = QStringLiteral("+added line") },
            Domain::PatchLine { .kind = u'-', .text = QStringLiteral("-removed") } });
    EXPECT_TRUE(Desktop::ProbeContext::shows(document, QStringLiteral("added")));
    // A search text beginning with the marker finds the added line by its content.
    EXPECT_TRUE(Desktop::ProbeContext::shows(document, QStringLiteral("+added")));
    // The search minds the case.
    EXPECT_FALSE(Desktop::ProbeContext::shows(document, QStringLiteral("Added")));
    // Across two lines: not found.
    EXPECT_FALSE(Desktop::ProbeContext::shows(document, QStringLiteral("line\n-removed")));
    // A document without lines shows nothing and must not fail.
    EXPECT_FALSE(Desktop::ProbeContext::shows(Domain::DiffDocument(), QStringLiteral("added")));
}

} // namespace
} // namespace Orvo::Tests
