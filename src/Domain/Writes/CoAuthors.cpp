/*
 * Reads and edits the co-author lines in the trailer block that ends a commit message. Text::of
 * splits a message into body, block, line ending and trailing text, and the other functions work
 * on that split rather than searching the whole message. Lines that look like co-authors but stand
 * outside the final block are therefore ignored. The edits put the trailing text back, so a
 * message keeps its ending.
 */
#include "Domain/Writes/CoAuthors.h"

#include "Domain/Common/TextEnds.h"

#include <algorithm>

namespace Orvo::Domain::CoAuthors {

namespace {

// The co-author key in lower case; lines match it ignoring ASCII letter case.
constexpr QStringView coAuthoredBy = u"co-authored-by:";

} // namespace

Text Text::of(QStringView message)
{
    // What follows the body is set aside as end, so a new trailer goes before the final line
    // breaks and not after them.
    const qsizetype bodyEnd = TextEnds::trimmedEnd(message);
    const QStringView body = message.left(bodyEnd);
    // A single CRLF anywhere makes added or rejoined lines use CRLF.
    const QString newLine = message.contains(u"\r\n") ? QStringLiteral("\r\n") : QStringLiteral("\n");

    const QString end = message.mid(bodyEnd).toString();
    const auto withoutBlock = [&] {
        return Text { .body = body.toString(), .beforeBlock = body.toString(), .newLine = newLine, .end = end };
    };

    // Walk up from the last line to the last blank line: the lines below it must all be trailers.
    QStringList block;
    qsizetype lineEnd = body.size();
    while (true) {
        // When no line break is found, lastIndexOf gives -1 and the start becomes 0. The zero test
        // is needed because a start position of -1 would make Qt search from the end. In
        // "Fix\n\nA: b", lineEnd 9 gives lineStart 5, and the next round's lineEnd 4 gives an
        // empty line.
        const qsizetype lineStart = lineEnd == 0 ? 0 : body.lastIndexOf(u'\n', lineEnd - 1) + 1;
        const QStringView line = body.mid(lineStart, lineEnd - lineStart);
        if (line.trimmed().isEmpty()) {
            // A blank line with nothing collected below it means there is no block, as with an
            // empty message.
            if (block.isEmpty())
                return withoutBlock();
            // The extra 1 keeps the blank line's own break in beforeBlock, here "Fix\n\n", so the
            // block can be appended to it directly.
            return Text { .body = body.toString(),
                .beforeBlock = body.left(lineEnd + 1).toString(),
                .block = block,
                .newLine = newLine,
                .end = end };
        }
        const QStringView trailer = TextEnds::withoutCarriageReturns(line);
        // One ordinary line disqualifies the whole paragraph, even if trailers stand below it.
        if (!isTrailer(trailer))
            return withoutBlock();
        block.prepend(trailer.toString());
        if (lineStart == 0) {
            // A message of one paragraph is its own subject, unless it is only co-author lines: then it is a
            // trailer block with nothing above it, so that it is seen to have no subject.
            if (!std::all_of(
                    block.cbegin(), block.cend(), [](const QString& each) { return person(each).has_value(); }))
                return withoutBlock();
            return Text { .body = body.toString(), .block = block, .newLine = newLine, .end = end };
        }
        lineEnd = lineStart - 1;
    }
}

bool isTrailer(QStringView line)
{
    // A colon in first place would leave an empty key, so it is refused like a missing one.
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0)
        return false;
    for (qsizetype index = 0; index < colon; ++index) {
        const char16_t unit = line.at(index).unicode();
        const bool letter = (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
        const bool digit = unit >= u'0' && unit <= u'9';
        if (!letter && !digit && unit != u'-')
            return false;
    }
    return true;
}

std::optional<GitIdentity> person(QStringView line)
{
    // Shorter lines are refused before the loop indexes into them.
    if (line.size() <= 14 || line.size() < coAuthoredBy.size())
        return std::nullopt;
    for (qsizetype index = 0; index < coAuthoredBy.size(); ++index) {
        char16_t unit = line.at(index).unicode();
        if (unit >= u'A' && unit <= u'Z')
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        if (unit != coAuthoredBy.at(index).unicode())
            return std::nullopt;
    }
    return GitIdentity::parse(line.mid(coAuthoredBy.size()));
}

QList<GitIdentity> of(QStringView message)
{
    const Text text = Text::of(message);
    QList<GitIdentity> people;
    for (const QString& line : text.block) {
        if (const auto found = person(line))
            people.append(*found);
    }
    return people;
}

bool lacksSubject(QStringView message)
{
    const Text text = Text::of(message);
    // Text above the block counts as a subject. An empty message has no block either, so it gives
    // false here.
    if (!text.beforeBlock.trimmed().isEmpty())
        return false;
    for (const QString& line : text.block) {
        if (person(line))
            return true;
    }
    return false;
}

QString with(const QString& message, const GitIdentity& identity)
{
    const Text text = Text::of(message);
    for (const QString& line : text.block) {
        const auto listed = person(line);
        // Adding someone who is already listed changes nothing, so repeated calls do not pile up
        // lines.
        if (listed && listed->isSamePerson(identity))
            return message;
    }
    const QString line = QStringLiteral("Co-authored-by: ") + identity.display();
    // An existing block is extended by one line; otherwise a blank line opens a new one, so "Fix"
    // becomes "Fix", a blank line and the trailer.
    if (!text.block.isEmpty())
        return text.body + text.newLine + line + text.end;
    return text.body + text.newLine + text.newLine + line + text.end;
}

QString without(const QString& message, const GitIdentity& identity)
{
    const Text text = Text::of(message);
    QStringList kept;
    for (const QString& line : text.block) {
        const auto listed = person(line);
        if (!listed || !listed->isSamePerson(identity))
            kept.append(line);
    }
    // Returning the original keeps its line endings exactly; rejoining the block would make them
    // uniform.
    if (kept.size() == text.block.size())
        return message;
    if (!kept.isEmpty())
        return text.beforeBlock + kept.join(text.newLine) + text.end;
    // The last trailer is gone, so the blank line that set the block apart goes too: "Fix\n\n"
    // becomes "Fix" before the ending is added.
    const QStringView before = text.beforeBlock;
    return before.left(TextEnds::trimmedEnd(before)).toString() + text.end;
}

} // namespace Orvo::Domain::CoAuthors
