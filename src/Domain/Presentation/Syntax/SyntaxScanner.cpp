/*
 * Picks a language number from a path's extension and turns single lines into coloured spans for
 * that language. Markup and YAML lines go to their own scanners; the other languages, including
 * none, share one loop whose comment and backtick rules depend on the language number. An open
 * block comment is remembered here and an open tag in the markup scanner, so lines must be scanned
 * in text order. In the code language the words and loose characters of a line are also fed to a
 * name guesser, which picks the kind of each word.
 */
#include "Domain/Presentation/Syntax/SyntaxScanner.h"

#include "Domain/Presentation/Syntax/YamlScanner.h"

#include <QHash>
#include <QList>

#include <algorithm>

namespace Orvo::Domain {

namespace {

// Keys are lower case and include the dot, because languageOf looks up exactly that form. An entry
// with a capital letter would not be found.
const QHash<QString, int>& extensions()
{
    static const QHash<QString, int> table = [] {
        QHash<QString, int> map;
        const auto put = [&map](std::initializer_list<const char*> names, int language) {
            for (const char* name : names)
                map.insert(QString::fromLatin1(name), language);
        };
        put({ ".c", ".h", ".cs", ".go", ".js", ".rs", ".ts", ".cjs", ".cpp", ".css", ".hpp", ".jsx", ".mjs", ".tsx",
                ".java" },
            SyntaxScanner::code);
        put({ ".py", ".rb", ".sh", ".ps1", ".toml" }, SyntaxScanner::hashComments);
        put({ ".json" }, SyntaxScanner::json);
        put({ ".htm", ".svg", ".xml", ".xsd", ".xsl", ".html", ".resx", ".slnx", ".xaml", ".xslt", ".axaml", ".props",
                ".config", ".csproj", ".fsproj", ".nuspec", ".vbproj", ".targets", ".manifest" },
            SyntaxScanner::markup);
        put({ ".yml", ".yaml" }, SyntaxScanner::yaml);
        return map;
    }();
    return table;
}

// Sorted on first use, so new words can go anywhere in the list. The views point at string
// literals, which live as long as the program.
const QList<QStringView>& keywords()
{
    static const QList<QStringView> sorted = [] {
        QList<QStringView> words { u"abstract", u"and", u"as", u"assert", u"async", u"await", u"base", u"bool",
            u"break", u"byte", u"case", u"catch", u"chan", u"char", u"class", u"const", u"continue", u"crate",
            u"decimal", u"def", u"default", u"defer", u"del", u"delegate", u"do", u"double", u"elif", u"else", u"enum",
            u"event", u"except", u"export", u"extends", u"extern", u"false", u"False", u"finally", u"float", u"fn",
            u"for", u"foreach", u"from", u"func", u"function", u"get", u"global", u"go", u"goto", u"if", u"impl",
            u"implements", u"import", u"in", u"init", u"instanceof", u"int", u"interface", u"internal", u"is",
            u"lambda", u"let", u"lock", u"long", u"loop", u"map", u"match", u"mod", u"mut", u"nameof", u"namespace",
            u"new", u"None", u"not", u"null", u"object", u"operator", u"or", u"out", u"override", u"package", u"params",
            u"partial", u"pass", u"private", u"protected", u"pub", u"public", u"raise", u"range", u"readonly",
            u"record", u"ref", u"required", u"return", u"sbyte", u"sealed", u"self", u"set", u"short", u"sizeof",
            u"static", u"string", u"struct", u"super", u"switch", u"this", u"throw", u"trait", u"true", u"True", u"try",
            u"type", u"typeof", u"uint", u"ulong", u"undefined", u"unsafe", u"use", u"ushort", u"using", u"var",
            u"virtual", u"void", u"when", u"where", u"while", u"with", u"yield" };
        // Must order exactly as the search in isKeyword does. The comparison is by code unit,
        // which puts "False" and "None" before "abstract".
        std::sort(
            words.begin(), words.end(), [](QStringView left, QStringView right) { return left.compare(right) < 0; });
        return words;
    }();
    return sorted;
}

// Narrower than QChar::isDigit, which also accepts digits of other scripts; only 0 to 9 can start
// a number.
bool isAsciiDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

bool isAsciiLetter(QChar character)
{
    return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z');
}

} // namespace

SyntaxScanner::SyntaxScanner(int language, int startColumn)
    : language_(language)
    , startColumn_(startColumn)
{
    // Each helper exists only for its own language. scan relies on this when it uses markup_
    // without a check, and scanCode treats an empty names_ as a sign to colour keywords alone.
    if (language_ == code)
        names_.emplace();
    if (language_ == markup)
        markup_.emplace();
}

int SyntaxScanner::languageOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    const qsizetype dot = path.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder: "a.b/Makefile" has its dot at 1 and its
    // slash at 3, so it yields none. Only the last dot counts, so "View.axaml.cs" is looked up as
    // ".cs".
    if (dot < 0 || dot < slash)
        return none;
    return extensions().value(path.mid(dot).toLower(), none);
}

bool SyntaxScanner::isKeyword(QStringView word)
{
    const QList<QStringView>& words = keywords();
    const auto found = std::lower_bound(
        words.begin(), words.end(), word, [](QStringView left, QStringView right) { return left.compare(right) < 0; });
    // lower_bound gives the first word not less than the one sought, which may be the end or a
    // different word, so both are checked.
    return found != words.end() && *found == word;
}

// names_ needs no clearing here, since scanCode resets it at the start of each line.
void SyntaxScanner::clearState()
{
    inBlockComment_ = false;
    if (markup_)
        markup_->clearState();
}

SyntaxTokens SyntaxScanner::scan(QStringView line)
{
    tokens_.clear();
    if (language_ == markup)
        markup_->scan(line, startColumn_, tokens_);
    else if (language_ == yaml)
        YamlScanner::scan(line, startColumn_, tokens_);
    else
        scanCode(line);
    // Copying by iterators gives the caller a list of its own. Returning tokens_ directly would
    // share its buffer, and the next clear could then not reuse the memory.
    return tokens_.isEmpty() ? SyntaxTokens() : SyntaxTokens(tokens_.cbegin(), tokens_.cend());
}

void SyntaxScanner::add(qsizetype start, qsizetype end, SyntaxKind kind)
{
    if (end > start)
        tokens_.append(
            SyntaxToken { .start = static_cast<int>(start), .length = static_cast<int>(end - start), .kind = kind });
}

// Each pass consumes at least one character and tries comments first, then strings, numbers and
// words. A line no longer than the start column yields no spans and leaves the comment state as it
// was.
void SyntaxScanner::scanCode(QStringView line)
{
    if (names_)
        names_->reset();
    const qsizetype length = line.size();
    qsizetype position = startColumn_;
    while (position < length) {
        const qsizetype start = position;
        const QChar character = line.at(position);
        // A null character stands in at the line end, so the two-character tests simply fail
        // there.
        const QChar next = position + 1 < length ? line.at(position + 1) : QChar();
        // An open comment comes before all other tests, so quotes and slashes inside it start
        // nothing new.
        if (inBlockComment_ || (language_ == code && character == u'/' && next == u'*')) {
            if (!inBlockComment_) {
                position += 2;
                inBlockComment_ = true;
            }
            const qsizetype close = line.indexOf(u"*/", position);
            if (close >= 0) {
                position = close + 2;
                inBlockComment_ = false;
            } else {
                // The flag stays set, so the next line continues the comment from its start
                // column.
                position = length;
            }
            add(start, position, SyntaxKind::Comment);
        } else if ((language_ == hashComments && character == u'#')
            || (language_ == code && character == u'/' && next == u'/')) {
            position = length;
            // Needs no flag, as a line comment ends with its line.
            add(start, position, SyntaxKind::Comment);
        } else if (character == u'"' || character == u'\'' || (language_ == code && character == u'`')) {
            // Only the same quote character closes the string, so "it's" in double quotes is one
            // span. An unclosed string ends at the line end and does not carry over.
            ++position;
            while (position < length) {
                const QChar inside = line.at(position);
                if (inside == u'\\') {
                    // Skips the backslash together with the character after it, so an escaped
                    // quote does not close the string. The limit matters when the backslash is the
                    // last character of the line.
                    position = std::min(position + 2, length);
                    continue;
                }
                ++position;
                if (inside == character)
                    break;
            }
            add(start, position, SyntaxKind::String);
        } else if (isAsciiDigit(character)) {
            // Letters, dots and underscores are taken in with the digits, so 0x1F and 1_000.5f are
            // one span each.
            while (position < length
                && (isAsciiLetter(line.at(position)) || isAsciiDigit(line.at(position)) || line.at(position) == u'.'
                    || line.at(position) == u'_'))
                ++position;
            add(start, position, SyntaxKind::Number);
        } else if (character.isLetter() || character == u'_') {
            // Digits are accepted after the first character, so the 2 in "v2" belongs to the word
            // and is not coloured as a number.
            while (position < length
                && (line.at(position).isLetter() || line.at(position).isDigit() || line.at(position) == u'_'))
                ++position;
            const bool keyword = isKeyword(line.mid(start, position - start));
            if (names_) {
                // The guesser receives every word, keywords included, and may return no kind,
                // which leaves the word uncoloured.
                if (const std::optional<SyntaxKind> kind = names_->word(line, start, position, keyword))
                    add(start, position, *kind);
            } else if (keyword) {
                add(start, position, SyntaxKind::Keyword);
            }
        } else {
            if (names_)
                names_->passed(line, position);
            ++position;
        }
    }
}

} // namespace Orvo::Domain
