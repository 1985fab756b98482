#pragma once

#include "Domain/Merge/ConflictLine.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// One piece of the conflict view: either a few context lines of the file or one conflict block with its two sides.
class ConflictPart {
public:
    ConflictPart() = default;
    ConflictPart(QList<ConflictLine> lines, bool gapBefore, int block, QString title,
        std::optional<QList<ConflictLine>> mine, std::optional<QList<ConflictLine>> theirs)
        : lines_(std::move(lines))
        , gapBefore_(gapBefore)
        , block_(block)
        , title_(std::move(title))
        , mine_(std::move(mine))
        , theirs_(std::move(theirs))
    {
    }

    // A context part: the given lines, no block, no title, no sides.
    static ConflictPart context(QList<ConflictLine> lines, bool gapBefore)
    {
        return ConflictPart(std::move(lines), gapBefore, -1, QString(), std::nullopt, std::nullopt);
    }

    // The context lines of a context part; empty for a block part.
    const QList<ConflictLine>& lines() const noexcept { return lines_; }
    // Some lines of the file are hidden between the previous part and this one.
    bool gapBefore() const noexcept { return gapBefore_; }
    // Index of the block in ConflictDocument::blocks(), or -1 for a context part.
    int block() const noexcept { return block_; }
    // "Conflict 1 of 3" for a block part; empty for a context part.
    const QString& title() const noexcept { return title_; }
    // The first side's lines; absent for a context part.
    const std::optional<QList<ConflictLine>>& mine() const noexcept { return mine_; }
    // The second side's lines; absent for a context part.
    const std::optional<QList<ConflictLine>>& theirs() const noexcept { return theirs_; }

    bool isBlock() const noexcept { return block_ >= 0; }

    QString toString() const;

    bool operator==(const ConflictPart& other) const = default;

private:
    QList<ConflictLine> lines_;
    bool gapBefore_ = false;
    int block_ = -1;
    QString title_;
    std::optional<QList<ConflictLine>> mine_;
    std::optional<QList<ConflictLine>> theirs_;
};

} // namespace Orvo::Domain
