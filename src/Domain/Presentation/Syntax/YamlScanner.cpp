/*
 * Reads one line in a fixed order: indentation and list dashes, a key, a scalar value, then a
 * trailing comment. Each step is optional and moves the same position forward, so the spans come
 * out in order and without overlaps. Nothing is stored between calls, so a line's result depends
 * only on its text and the start position.
 */
#include "Domain/Presentation/Syntax/YamlScanner.h"

#include <QString>

namespace Orvo::Domain::YamlScanner {

namespace {

// Skips spaces only; a tab stops it.
qsizetype skipBlanks(QStringView line, qsizetype position)
{
    while (position < line.size() && line.at(position) == u' ')
        ++position;
    return position;
}

qsizetype trimmedEnd(QStringView line, qsizetype start, qsizetype end)
{
    while (end > start && line.at(end - 1).isSpace())
        --end;
    return end;
}

// Exact and case-sensitive: "true" and "True" match, "TRUE" does not and is coloured as a string.
bool isKeyword(QStringView value)
{
    static const QStringView words[] = { u"~", u"no", u"yes", u"null", u"Null", u"true", u"True", u"false", u"False" };
    for (const QStringView word : words) {
        if (value == word)
            return true;
    }
    return false;
}

// A number in the invariant format, with sign, decimal point, exponent and group separators allowed.
bool isNumber(QStringView value)
{
    if (value.isEmpty() || value.front() < u'0' || value.front() > u'9')
        return false;
    QString plain = value.trimmed().toString();
    // "1,000" is parsed as 1000, while "1.2.3" fails to convert and is coloured as a string.
    plain.remove(u',');
    bool ok = false;
    plain.toDouble(&ok);
    return ok;
}

// Where the key's colon is: the first ':' followed by a blank or the line end, unless a comment or a
// quoted scalar comes first.
qsizetype keyColon(QStringView line, qsizetype position)
{
    for (qsizetype at = position; at < line.size(); ++at) {
        const QChar character = line.at(at);
        // A '#' counts as a comment only after a space, so "a#b: 1" still has a key.
        if (character == u'#' && at > 0 && line.at(at - 1) == u' ')
            return -1;
        if ((character == u'"' || character == u'\'') && at == position)
            return -1;
        if (character == u':' && (at + 1 == line.size() || line.at(at + 1) == u' '))
            return at;
    }
    return -1;
}

} // namespace

// For "- name: web # main" the dash is skipped, name is a Member at 2-6, web a String at 8-11 and
// the comment runs from 12 to 18, ends exclusive.
void scan(QStringView line, qsizetype position, SyntaxTokens& tokens)
{
    const qsizetype length = line.size();
    position = skipBlanks(line, position);
    // Loops because list items can nest on one line, as in "- - a". The dash of "-5" or "---" has
    // no space after it and stays part of the value.
    while (position < length && line.at(position) == u'-' && (position + 1 == length || line.at(position + 1) == u' '))
        position = skipBlanks(line, position + 1);

    if (position < length && line.at(position) != u'#') {
        const qsizetype colon = keyColon(line, position);
        if (colon >= 0) {
            appendToken(tokens, position, trimmedEnd(line, position, colon), SyntaxKind::Member);
            position = skipBlanks(line, colon + 1);
        }
    }

    // Checked again, since a key may be followed by nothing or by a comment.
    if (position < length && line.at(position) != u'#') {
        const QChar first = line.at(position);
        if (first == u'"' || first == u'\'') {
            const qsizetype close = line.indexOf(first, position + 1);
            const qsizetype end = close < 0 ? length : close + 1;
            appendToken(tokens, position, end, SyntaxKind::String);
            position = end;
        } else {
            // The space belongs to the search, so the '#' in "a#b" stays in the value.
            const qsizetype comment = line.indexOf(u" #", position);
            const qsizetype end = comment < 0 ? length : comment;
            const qsizetype valueEnd = trimmedEnd(line, position, end);
            const QStringView value = line.mid(position, valueEnd - position);
            // A value of tabs alone is trimmed to nothing and gets no span.
            if (!value.isEmpty()) {
                const SyntaxKind kind = isKeyword(value) ? SyntaxKind::Keyword
                                                         : (isNumber(value) ? SyntaxKind::Number : SyntaxKind::String);
                appendToken(tokens, position, valueEnd, kind);
            }
            position = end;
        }
    }

    // Text left after a closing quote is coloured only if it starts a comment.
    position = skipBlanks(line, position);
    if (position < length && line.at(position) == u'#')
        appendToken(tokens, position, length, SyntaxKind::Comment);
}

} // namespace Orvo::Domain::YamlScanner
