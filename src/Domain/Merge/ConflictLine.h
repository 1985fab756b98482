#pragma once

#include <QString>

namespace Orvo::Domain {

// One line of a conflicted file as the conflict view shows it.
class ConflictLine {
public:
    ConflictLine() = default;
    ConflictLine(int number, QString text)
        : number_(number)
        , text_(std::move(text))
    {
    }

    // 1-based line number in the file.
    int number() const noexcept { return number_; }
    // The line without its ending: trailing line feeds, then trailing carriage returns removed.
    const QString& text() const noexcept { return text_; }

    QString toString() const;

    bool operator==(const ConflictLine& other) const = default;

private:
    int number_ = 0;
    QString text_;
};

} // namespace Orvo::Domain
