/*
 * Checks which parts of a line the scanner colours, for each language number, and that state
 * carries from one line to the next. A helper feeds the lines of a case to a single scanner and
 * turns the tokens into a readable string, which the table compares with the expected one. Further
 * tests cover clearing that state, skipping a diff prefix, choosing a language from a path and
 * malformed text.
 */
#include "Domain/Presentation/Syntax/SyntaxScanner.h"

#include "Support/CaseNames.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// The names are indexed by the enum value, so they must stay in the order of SyntaxKind, and a
// kind added there needs its name here too.
QString kindName(SyntaxKind kind)
{
    static const char* names[] = { "Keyword", "String", "Comment", "Number", "Type", "Method", "Member", "Tag" };
    return QString::fromLatin1(names[static_cast<int>(kind)]);
}

// The spans of each line as "Kind:text", lines separated by " | ".
QString spans(int language, const QStringList& lines, int startColumn = 0)
{
    // One scanner serves all the lines, because a comment or tag left open on one line must still
    // be open on the next.
    SyntaxScanner scanner(language, startColumn);
    QStringList rows;
    for (const QString& line : lines) {
        QStringList parts;
        // Token positions count from the start of the full line, including any skipped prefix, so
        // they can cut the text directly.
        for (const SyntaxToken& token : scanner.scan(line))
            parts.append(kindName(token.kind) + u':' + line.mid(token.start, token.length));
        // A line without tokens still adds an empty row; the unclosed string case therefore ends
        // in a separator with nothing after it.
        rows.append(parts.join(u' '));
    }
    return rows.join(QStringLiteral(" | "));
}

// The expected text holds only the coloured parts. Anything the scanner leaves plain, such as
// operators, does not appear, so a missing token and an extra one both fail.
struct ScanCase {
    std::string name;
    int language;
    QStringList lines;
    QString spans;
};

[[maybe_unused]] void PrintTo(const ScanCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.lines);
}

class SyntaxScannerTest : public testing::TestWithParam<ScanCase> { };

TEST_P(SyntaxScannerTest, ColoursTheLines)
{
    EXPECT_EQ(spans(GetParam().language, GetParam().lines), GetParam().spans);
}

// The numbers match those languageOf returns: 1 for .cpp, 2 for .py, 3 for .json, 4 for .xaml and
// 5 for .yml. Context decides the kind of a name: Foo is a type after new or before a dot, but a
// member after return. In YAML a colon ends a key only when a space follows, so a:b is one string,
// and 12:30 is a string and not a number. A markup extension splits its attribute string, leaving
// the two quotes as separate tokens.
INSTANTIATE_TEST_SUITE_P(Lines, SyntaxScannerTest,
    testing::Values(ScanCase { "block_comment_across_lines", 1, { "/* a", "b */ c" }, "Comment:/* a | Comment:b */" },
        ScanCase { "hash_comment_in_scripts", 2, { "x = 1 # note" }, "Number:1 Comment:# note" },
        ScanCase { "hash_is_plain_in_code", 1, { "x = 1 # note" }, "Number:1" },
        ScanCase { "escaped_quote", 1, { R"(s = "a\"b" + 'c')" }, R"(String:"a\"b" String:'c')" },
        ScanCase { "unclosed_string_ends_with_line", 1, { "s = \"abc", "next" }, "String:\"abc | " },
        ScanCase { "backquote_in_code_only", 1, { "`t` x" }, "String:`t`" },
        ScanCase { "numbers", 1, { "0x1F 1.5e3 10_000" }, "Number:0x1F Number:1.5e3 Number:10_000" },
        ScanCase { "json_keywords", 3, { R"({"a": true, "b": null, "c": True, "d": TRUE})" },
            R"(String:"a" Keyword:true String:"b" Keyword:null String:"c" Keyword:True String:"d")" },
        ScanCase { "new_type", 1, { "var x = new Foo(bar);" }, "Keyword:var Keyword:new Type:Foo" },
        ScanCase { "type_then_method", 1, { "Foo.Bar(1)" }, "Type:Foo Method:Bar Number:1" },
        ScanCase { "member", 1, { "obj.Count" }, "Member:Count" },
        ScanCase { "generics", 1, { "List<Item> items" }, "Type:List Type:Item" },
        ScanCase { "imports", 1, { "using System.Text;" }, "Keyword:using" },
        ScanCase { "nullable_type", 1, { "Foo? value = null;" }, "Type:Foo Keyword:null" },
        ScanCase { "returned_member", 1, { "return Foo;" }, "Keyword:return Member:Foo" },
        ScanCase { "after_colon_and_bracket", 1, { "x: Foo, [Bar] Baz qux" }, "Type:Foo Type:Bar Type:Baz" },
        ScanCase { "markup_tag", 4, { R"(<a href="x.html">)" }, R"(Tag:<a Member:href String:"x.html" Tag:>)" },
        ScanCase { "markup_tag_across_lines", 4, { "<a", "  href='x' />" }, "Tag:<a | Member:href String:'x' Tag:/>" },
        ScanCase { "markup_extension", 4, { R"(<T Text="{Binding Path=Name}"/>)" },
            R"(Tag:<T Member:Text String:" Type:Binding Member:Path Member:Name String:" Tag:/>)" },
        ScanCase { "markup_comment", 4, { "<!-- a", "b --> <x>" }, "Comment:<!-- a | Comment:b --> Tag:<x Tag:>" },
        ScanCase { "markup_closing_tag", 4, { "</x>" }, "Tag:</x Tag:>" },
        ScanCase {
            "yaml_entry_with_comment", 5, { "- name: build # step" }, "Member:name String:build Comment:# step" },
        ScanCase { "yaml_number", 5, { "port: 8080" }, "Member:port Number:8080" },
        ScanCase { "yaml_time_is_string", 5, { "time: 12:30" }, "Member:time String:12:30" },
        ScanCase { "yaml_no_key", 5, { "a:b" }, "String:a:b" },
        ScanCase { "yaml_keyword", 5, { "on: yes" }, "Member:on Keyword:yes" },
        ScanCase { "yaml_quoted", 5, { "k: 'v # x' # c" }, "Member:k String:'v # x' Comment:# c" },
        ScanCase { "yaml_grouped_number", 5, { "n: 1,000.5" }, "Member:n Number:1,000.5" },
        ScanCase { "yaml_comment_line", 5, { "  # only" }, "Comment:# only" }),
    Orvo::Tests::CaseName());

TEST(SyntaxScannerTest, ClearingTheStateEndsAnOpenComment)
{
    // The start column of 1 steps over the diff sign, yet the token below starts at 1 and not 0,
    // as positions include the prefix.
    SyntaxScanner scanner(SyntaxScanner::code, 1);
    EXPECT_EQ(scanner.scan(u"+/* a"), (SyntaxTokens { { .start = 1, .length = 4, .kind = SyntaxKind::Comment } }));
    // Without this call the next line would open inside the comment and colour its text up to the
    // closing mark.
    scanner.clearState();
    EXPECT_EQ(scanner.scan(u"+b */ c"), SyntaxTokens());
}

TEST(SyntaxScannerTest, StartColumnSkipsThePrefix)
{
    // The same line gives both results: skipping column 0 hides the hash and leaves the number,
    // while starting at 0 makes the whole line a comment.
    EXPECT_EQ(spans(2, { "#x = 1" }, 1), "Number:1");
    EXPECT_EQ(spans(2, { "#x = 1" }, 0), "Comment:#x = 1");
}

TEST(SyntaxScannerTest, LanguageByExtension)
{
    // The extension is matched without regard to case, as App.XAML shows. A dot in a folder name
    // does not count, nor does one with nothing after it; both give 0.
    const std::pair<QString, int> table[] = {
        { "src/a.cpp", 1 },
        { "README.MD", 0 },
        { "notes.md", 0 },
        { "App.XAML", 4 },
        { "Makefile", 0 },
        { "dir.d/Makefile", 0 },
        { "tool.py", 2 },
        { "data.json", 3 },
        { ".github/ci.yml", 5 },
        { "file.", 0 },
    };
    for (const auto& [path, language] : table)
        EXPECT_EQ(SyntaxScanner::languageOf(path), language) << path.toStdString();
}

TEST(SyntaxScannerTest, OddInputNeverBreaksIt)
{
    // Holds a high surrogate without its partner, two stray low surrogates and a quote that is
    // never closed.
    const QString broken = QString(QChar(0xD83D)) + "x" + QChar(0xDE00) + QChar(0xDE00) + "\"";
    for (int language = 0; language <= 5; ++language) {
        // The scanner is kept for the whole list, so each line also meets whatever state the odd
        // lines before it left. The start column of 1 lies past the end of the empty line.
        SyntaxScanner scanner(language, 1);
        for (const QString& line : { QString(), QString("+"), broken, QString("<"), QString("'"), QString("/*") }) {
            for (const SyntaxToken& token : scanner.scan(line)) {
                // An empty token or one reaching past the line would break a caller that slices
                // the text by these positions.
                EXPECT_GT(token.length, 0);
                EXPECT_LE(token.start + token.length, line.size());
            }
        }
    }
    // Agrees with the JSON case above, where True is coloured and TRUE stays plain.
    EXPECT_TRUE(SyntaxScanner::isKeyword(u"False"));
    EXPECT_FALSE(SyntaxScanner::isKeyword(u"FALSE"));
}

} // namespace
