/*
 * Walks a line from left to right and appends a span for each comment, tag part, attribute name
 * and quoted value it meets. Three modes decide how a character is read: inside a comment, inside
 * a tag, or plain text. Two flags hold the mode between calls, so lines must arrive in order until
 * the state is cleared. Quoted values are handed to a helper that moves the shared position past
 * them, and plain text gets no span.
 */
#include "Domain/Presentation/Syntax/MarkupScanner.h"

namespace Orvo::Domain {

namespace {

// Colon, dot and hyphen count as name characters, so a prefixed name such as x:Name stays one
// span.
bool isMarkupNameCharacter(QChar character)
{
    return character.isLetter() || character.isDigit() || character == u'-' || character == u'.' || character == u':'
        || character == u'_';
}

} // namespace

void MarkupScanner::clearState()
{
    inComment_ = false;
    inTag_ = false;
}

void MarkupScanner::scan(QStringView line, qsizetype position, SyntaxTokens& tokens)
{
    const qsizetype length = line.size();
    while (position < length) {
        const qsizetype start = position;
        const QChar character = line.at(position);
        if (inComment_) {
            const qsizetype close = line.indexOf(u"-->", position);
            // Without a closing mark the comment takes the rest of the line and the flag stays set
            // for the next call.
            position = close < 0 ? length : close + 3;
            inComment_ = close < 0;
            appendToken(tokens, start, position, SyntaxKind::Comment);
        } else if (inTag_) {
            const QChar next = position + 1 < length ? line.at(position + 1) : QChar();
            // Tested before the lone '>' so that "/>" and "?>" form one Tag span of two
            // characters.
            if ((character == u'/' || character == u'?') && next == u'>') {
                position += 2;
                inTag_ = false;
                appendToken(tokens, start, position, SyntaxKind::Tag);
            } else if (character == u'"' || character == u'\'') {
                // The helper consumes everything up to the closing quote, so a '>' inside a value
                // does not end the tag.
                value(line, position, tokens);
            } else if (character == u'>') {
                ++position;
                inTag_ = false;
                appendToken(tokens, start, position, SyntaxKind::Tag);
            } else if (character.isLetter() || character == u'_') {
                while (position < length && isMarkupNameCharacter(line.at(position)))
                    ++position;
                appendToken(tokens, start, position, SyntaxKind::Member);
            } else {
                ++position;
            }
        } else if (length - position >= 4 && line.mid(position).startsWith(u"<!--")) {
            // The position stays on '<': the next pass takes the comment branch and its span then
            // includes the opening mark.
            inComment_ = true;
        } else if (character == u'<' && position + 1 < length
            && (line.at(position + 1).isLetter() || line.at(position + 1) == u'_' || line.at(position + 1) == u'/'
                || line.at(position + 1) == u'?')) {
            // For <Button Width="5"/> the spans are Tag 0-7, Member 8-13, String 14-17 and Tag
            // 17-19, ends exclusive. A '<' before a blank or digit stays plain text.
            ++position;
            if (line.at(position) == u'/' || line.at(position) == u'?')
                ++position;
            while (position < length && isMarkupNameCharacter(line.at(position)))
                ++position;
            appendToken(tokens, start, position, SyntaxKind::Tag);
            inTag_ = true;
        } else {
            ++position;
        }
    }
}

// Expects the position on the opening quote and leaves it after the closing one, or at the line
// end when the value is not closed. The tag stays open either way.
void MarkupScanner::value(QStringView line, qsizetype& position, SyntaxTokens& tokens) const
{
    const qsizetype length = line.size();
    const QChar quote = line.at(position);
    const qsizetype start = position;
    const qsizetype close = line.indexOf(quote, position + 1);
    if (position + 1 >= length || line.at(position + 1) != u'{') {
        position = close < 0 ? length : close + 1;
        appendToken(tokens, start, position, SyntaxKind::String);
        return;
    }
    // A markup extension: the names inside are coloured, the quotes alone are the string.
    appendToken(tokens, start, start + 1, SyntaxKind::String);
    const qsizetype end = close < 0 ? length : close;
    bool afterBrace = false;
    position = start + 1;
    while (position < end) {
        const QChar character = line.at(position);
        if (character.isLetter() || character == u'$' || character == u'_') {
            const qsizetype nameStart = position;
            while (position < end && (isMarkupNameCharacter(line.at(position)) || line.at(position) == u'$'))
                ++position;
            // In "{Binding Path=Name}" the name right after the brace, Binding, becomes a Type;
            // Path and Name become Members. Blanks after the brace do not change this.
            appendToken(tokens, nameStart, position, afterBrace ? SyntaxKind::Type : SyntaxKind::Member);
            afterBrace = false;
            continue;
        }
        if (character == u'{')
            afterBrace = true;
        else if (!character.isSpace())
            afterBrace = false;
        ++position;
    }
    if (close >= 0) {
        appendToken(tokens, close, close + 1, SyntaxKind::String);
        // Left on the closing quote, the caller would take it for the start of another value.
        position = close + 1;
    }
}

} // namespace Orvo::Domain
