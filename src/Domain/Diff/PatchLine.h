#pragma once

#include <QChar>
#include <QString>

#include <optional>
#include <utility>

namespace Orvo::Domain {

// One line of a unified patch as the diff pane shows it: a context (' '), added ('+') or removed ('-')
// line with its numbers, or a header or separator row ('h').
struct PatchLine {

    QChar kind = u' ';
    // The whole line as git printed it, with the marker character of a content line and without its
    // terminator.
    QString text;
    // The line's number in the old file: present on context and removed lines of a hunk.
    std::optional<int> oldNumber;
    // The line's number in the new file: present on context and added lines of a hunk.
    std::optional<int> newNumber;
    // The line ended with a carriage return before its line feed; the CR is not part of the text.
    bool hasCarriageReturn = false;
    // The line is the last of its side and has no terminator.
    bool noNewline = false;

    bool isAddition() const noexcept { return kind == u'+'; }
    bool isDeletion() const noexcept { return kind == u'-'; }
    bool isChange() const noexcept { return isAddition() || isDeletion(); }
    bool isHeader() const noexcept { return kind == u'h'; }

    // The line as the last of its side without a line feed: a carriage return it had becomes part of
    // the text again.
    PatchLine withoutTerminator() const;

    QString toString() const;

    bool operator==(const PatchLine& other) const = default;
};

size_t qHash(const PatchLine& line, size_t seed = 0) noexcept;

} // namespace Orvo::Domain
