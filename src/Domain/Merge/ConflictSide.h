#pragma once

#include "Domain/Merge/ConflictChoice.h"

#include <QString>

namespace Orvo::Domain {

// One side of a conflict in the user's words, and which of git's stages it is.
struct ConflictSide {

    // The side's short word, such as "mine".
    QString word;
    // The longer name, such as the branch name.
    QString name;
    QString shortName;
    // Mine is git's "ours" (stage 2), Theirs git's "theirs" (stage 3).
    ConflictChoice git = ConflictChoice::Mine;

    // The word in upper case.
    QString label() const { return word.toUpper(); }
    QString title() const;
    // "took" for git's "theirs", "kept" for git's "ours".
    QString verb() const;
    QString useAction() const { return QStringLiteral("Use ") + word; }
    QString takeAction() const { return QStringLiteral("Take ") + word; }
    QString useTip() const;

    QString toString() const;

    bool operator==(const ConflictSide& other) const = default;
};

} // namespace Orvo::Domain
