#pragma once

#include <QChar>
#include <QString>

#include <optional>
#include <utility>

namespace Orvo::Domain {

// One line of a unified patch as the diff pane shows it: a context (' '), added ('+') or removed ('-')
// line with its numbers, or a header or separator row ('h').
class PatchLine {
public:
    PatchLine() = default;
    PatchLine(QChar kind, QString text, std::optional<int> oldNumber = std::nullopt,
        std::optional<int> newNumber = std::nullopt, bool hasCarriageReturn = false, bool noNewline = false)
        : kind_(kind)
        , text_(std::move(text))
        , oldNumber_(oldNumber)
        , newNumber_(newNumber)
        , hasCarriageReturn_(hasCarriageReturn)
        , noNewline_(noNewline)
    {
    }

    QChar kind() const noexcept { return kind_; }
    // The whole line as git printed it, with the marker character of a content line and without its
    // terminator.
    const QString& text() const noexcept { return text_; }
    // The line's number in the old file: present on context and removed lines of a hunk.
    std::optional<int> oldNumber() const noexcept { return oldNumber_; }
    // The line's number in the new file: present on context and added lines of a hunk.
    std::optional<int> newNumber() const noexcept { return newNumber_; }
    // The line ended with a carriage return before its line feed; the CR is not part of the text.
    bool hasCarriageReturn() const noexcept { return hasCarriageReturn_; }
    // The line is the last of its side and has no terminator.
    bool noNewline() const noexcept { return noNewline_; }

    bool isAddition() const noexcept { return kind_ == u'+'; }
    bool isDeletion() const noexcept { return kind_ == u'-'; }
    bool isChange() const noexcept { return isAddition() || isDeletion(); }
    bool isHeader() const noexcept { return kind_ == u'h'; }

    // The line as the last of its side without a line feed: a carriage return it had becomes part of
    // the text again.
    PatchLine withoutTerminator() const;

    PatchLine withKind(QChar kind) const;
    PatchLine withText(QString text) const;
    PatchLine withOldNumber(std::optional<int> number) const;
    PatchLine withNewNumber(std::optional<int> number) const;
    PatchLine withHasCarriageReturn(bool value) const;
    PatchLine withNoNewline(bool value) const;

    QString toString() const;

    bool operator==(const PatchLine& other) const = default;

private:
    QChar kind_ = u' ';
    QString text_;
    std::optional<int> oldNumber_;
    std::optional<int> newNumber_;
    bool hasCarriageReturn_ = false;
    bool noNewline_ = false;
};

} // namespace Orvo::Domain
