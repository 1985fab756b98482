/*
 * Checks how a path becomes an ignore pattern, how that pattern is added to an ignore file, and
 * whether git then ignores the right files. The first two parts compare plain strings from tables
 * of cases. The last part joins them in a real repository: it takes a choice, appends the addition
 * to .gitignore and asks git for the ignored files. An empty optional means that no choice can be
 * offered, or that nothing needs to be added.
 */
#include "Domain/Ignore/IgnoreChoices.h"
#include "Domain/Ignore/IgnoreFile.h"

#include "Support/CaseNames.h"
#include "Support/StatusRows.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Orvo::Domain;
using Orvo::Tests::pathOf;

namespace {

// Keeps "no choice" apart from a choice with some pattern, so a case can expect std::nullopt
// directly.
std::optional<QString> patternOf(const std::optional<IgnoreChoice>& choice)
{
    if (!choice)
        return std::nullopt;
    return choice->pattern;
}

} // namespace

struct ChoicesCase {
    const char* name;
    QByteArray path;
    std::optional<QString> file;
    std::optional<QString> extension;
    std::optional<QString> folder;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failure would print the case as raw bytes.
[[maybe_unused]] static void PrintTo(const ChoicesCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.path);
}

class IgnoreChoicesTest : public testing::TestWithParam<ChoicesCase> { };

// The three choices are independent: a path may give an extension but no file pattern, as the line
// feed case does.
TEST_P(IgnoreChoicesTest, Patterns)
{
    const GitPath given = pathOf(GetParam().path);
    EXPECT_EQ(patternOf(IgnoreChoices::file(given)), GetParam().file);
    EXPECT_EQ(patternOf(IgnoreChoices::extension(given)), GetParam().extension);
    EXPECT_EQ(patternOf(IgnoreChoices::folder(given)), GetParam().folder);
}

// File and folder patterns start with a slash, which ties them to the root, and wildcards,
// brackets and backslashes are escaped: d?r/x\y.t?t gives /d\?r/x\\y.t\?t. Each trailing space is
// escaped, since git drops bare ones. The extension comes from the file name alone, so v1.2/file
// has none, and neither does a name ending in a dot. A line break or NUL rules out just the
// patterns that would contain it, while a path that is not UTF-8 gets no choice at all. The NUL
// case passes its length, 7, because the array would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(Cases, IgnoreChoicesTest,
    testing::Values(ChoicesCase { "Nested", "docs/notes.txt", u"/docs/notes.txt"_qs, u"*.txt"_qs, u"/docs/"_qs },
        ChoicesCase { "Wildcards", "a[1]*.log", u"/a\\[1\\]\\*.log"_qs, u"*.log"_qs, std::nullopt },
        ChoicesCase { "QuestionAndBackslash", "d?r/x\\y.t?t", u"/d\\?r/x\\\\y.t\\?t"_qs, u"*.t\\?t"_qs, u"/d\\?r/"_qs },
        ChoicesCase { "TrailingSpaces", "name  ", u"/name\\ \\ "_qs, std::nullopt, std::nullopt },
        ChoicesCase { "NoExtension", "README", u"/README"_qs, std::nullopt, std::nullopt },
        ChoicesCase { "DotFile", ".env", u"/.env"_qs, u"*.env"_qs, std::nullopt },
        ChoicesCase { "EndsWithDot", "x.", u"/x."_qs, std::nullopt, std::nullopt },
        ChoicesCase { "DotInFolderOnly", "v1.2/file", u"/v1.2/file"_qs, std::nullopt, u"/v1.2/"_qs },
        ChoicesCase { "LeadingSlashOnly", "/top", u"//top"_qs, std::nullopt, std::nullopt },
        ChoicesCase { "Folder", "build/", std::nullopt, std::nullopt, u"/build/"_qs },
        ChoicesCase { "LineFeed", "a\nb.txt", std::nullopt, u"*.txt"_qs, std::nullopt },
        ChoicesCase { "CarriageReturnInFolder", "a\rb/c.txt", std::nullopt, u"*.txt"_qs, std::nullopt },
        ChoicesCase { "Nul", QByteArray("a\0b.txt", 7), std::nullopt, u"*.txt"_qs, std::nullopt },
        ChoicesCase { "NotUtf8", "caf\xE9.txt", std::nullopt, std::nullopt, std::nullopt }),
    Orvo::Tests::CaseName());

// The label is for reading and shows the extension unescaped, as *.t[x], although brackets are
// escaped in the pattern.
TEST(IgnoreChoicesTest, LabelsSayWhatThePatternMatches)
{
    const GitPath notes = pathOf("docs/notes.txt");
    EXPECT_EQ(IgnoreChoices::file(notes),
        (IgnoreChoice { .path = notes, .pattern = u"/docs/notes.txt"_qs, .label = u"This file"_qs }));
    EXPECT_EQ(IgnoreChoices::extension(notes)->label, u"All *.txt files"_qs);
    EXPECT_EQ(IgnoreChoices::folder(notes)->label, u"Folder docs/"_qs);
    EXPECT_EQ(IgnoreChoices::extension(pathOf("a/b.t[x]"))->label, u"All *.t[x] files"_qs);
}

// A row needs both: question marks in the two status columns, and a path that yields at least one
// choice. The last path is untracked but not UTF-8, so it fails the second condition.
TEST(IgnoreChoicesTest, OfferedForUntrackedRowsWithAChoice)
{
    EXPECT_TRUE(IgnoreChoices::offered(FileStatus { .path = pathOf("a.txt"), .index = u'?', .worktree = u'?' }));
    EXPECT_FALSE(IgnoreChoices::offered(FileStatus { .path = pathOf("a.txt"), .index = u'.', .worktree = u'M' }));
    EXPECT_FALSE(IgnoreChoices::offered(FileStatus { .path = pathOf("caf\xE9"), .index = u'?', .worktree = u'?' }));
}

// The expected value is the text to append, not the whole new content; std::nullopt means the
// pattern is already there.
struct AdditionCase {
    const char* name;
    QByteArray content;
    std::optional<QString> expected;
};

[[maybe_unused]] static void PrintTo(const AdditionCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.content);
}

class IgnoreFileTest : public testing::TestWithParam<AdditionCase> { };

TEST_P(IgnoreFileTest, Addition)
{
    EXPECT_EQ(IgnoreFile::addition(GetParam().content, u"/out"_qs), GetParam().expected);
}

// The addition follows the line ending the file uses and first closes an unfinished last line:
// a\r\nb gets \r\n/out\r\n. To find an existing pattern, whole lines are compared without their
// carriage return and without a leading byte order mark, so /outer does not count as /out. Content
// that is not UTF-8 still gets its addition.
INSTANTIATE_TEST_SUITE_P(Cases, IgnoreFileTest,
    testing::Values(AdditionCase { "Empty", "", u"/out\n"_qs },
        AdditionCase { "EndsWithLineFeed", "a\n", u"/out\n"_qs },
        AdditionCase { "CrLfWithoutFinalEnd", "a\r\nb", u"\r\n/out\r\n"_qs },
        AdditionCase { "NoFinalEnd", "a", u"\n/out\n"_qs },
        AdditionCase { "PresentWithCrLf", "a\r\n/out\r\nb\r\n", std::nullopt },
        AdditionCase { "PresentLast", "a\n/out", std::nullopt },
        AdditionCase { "PresentAfterByteOrderMark", "\xEF\xBB\xBF/out\n", std::nullopt },
        AdditionCase { "OnlyAsPrefix", "/outer\n", u"/out\n"_qs },
        AdditionCase { "InvalidUtf8", "\xFF\n", u"/out\n"_qs }),
    Orvo::Tests::CaseName());

struct MatchCase {
    const char* name;
    // The untracked file the choice is made for, and files the pattern must leave alone.
    QByteArray path;
    // Most of these are names that a badly escaped or unanchored pattern would catch.
    QList<QByteArray> decoys;
    // Selects which of the choice functions the case tries.
    std::optional<IgnoreChoice> (*choice)(const GitPath&);
    // What git then ignores.
    QList<QByteArray> ignored;
};

[[maybe_unused]] static void PrintTo(const MatchCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.path);
}

class IgnorePatternInGitTest : public testing::TestWithParam<MatchCase> { };

TEST_P(IgnorePatternInGitTest, IgnoresExactlyWhatTheLabelSays)
{
    const Orvo::Tests::TestRepository repository;
    for (const QByteArray& file : QList<QByteArray> { GetParam().path } + GetParam().decoys)
        repository.write(QString::fromUtf8(file), "x\n");
    const std::optional<IgnoreChoice> choice = GetParam().choice(pathOf(GetParam().path));
    // The choice is dereferenced below, so the test has to stop here if there is none.
    ASSERT_TRUE(choice.has_value());
    // The existing line has no line end on purpose. If the addition did not begin with one, the
    // new pattern would run into keep.txt and match nothing.
    repository.write(QStringLiteral(".gitignore"), "keep.txt");
    const std::optional<QString> addition
        = IgnoreFile::addition(repository.read(QStringLiteral(".gitignore")), choice->pattern);
    ASSERT_TRUE(addition.has_value());
    repository.write(QStringLiteral(".gitignore"), repository.read(QStringLiteral(".gitignore")) + addition->toUtf8());
    // With -z git writes names as they are, each ended by a NUL; otherwise it would quote a name
    // such as back\slash and the comparison would fail.
    QList<QByteArray> ignored
        = repository
              .git({ QStringLiteral("ls-files"), QStringLiteral("--others"), QStringLiteral("--ignored"),
                  QStringLiteral("--exclude-standard"), QStringLiteral("-z") })
              .standardOutput.split('\0');
    // The NUL after the last name leaves an empty piece when the output is split.
    ignored.removeAll(QByteArray());
    std::sort(ignored.begin(), ignored.end());
    EXPECT_EQ(ignored, GetParam().ignored);
}

// Unescaped, a[1]*.log would match a1.log, q?.txt would match qa.txt, and back\slash would mean
// backslash. The decoys in sub/ and other/ show that the leading slash holds the pattern to the
// root. That slash also keeps # and ! from coming first, where git would read a comment or a
// negation.
INSTANTIATE_TEST_SUITE_P(Cases, IgnorePatternInGitTest,
    testing::Values(MatchCase { "Brackets", "a[1]*.log", { "a1.log", "a[1]x.log", "a[1]*.logs" }, &IgnoreChoices::file,
                        { "a[1]*.log" } },
        MatchCase { "TrailingSpaces", "name  ", { "name", "name " }, &IgnoreChoices::file, { "name  " } },
        MatchCase { "Question", "q?.txt", { "qa.txt", "sub/q?.txt" }, &IgnoreChoices::file, { "q?.txt" } },
        MatchCase { "Backslash", "back\\slash", { "backslash" }, &IgnoreChoices::file, { "back\\slash" } },
        MatchCase { "Hash", "#hash", { "hash" }, &IgnoreChoices::file, { "#hash" } },
        MatchCase { "Bang", "!bang", { "bang" }, &IgnoreChoices::file, { "!bang" } },
        MatchCase { "BracketedExtension", "a.t[x]", { "b.tx", "c.t[x]y" }, &IgnoreChoices::extension, { "a.t[x]" } },
        MatchCase {
            "Folder", "d[x]/f.txt", { "dx/f.txt", "other/d[x]/g.txt" }, &IgnoreChoices::folder, { "d[x]/f.txt" } }),
    Orvo::Tests::CaseName());
