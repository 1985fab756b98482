#pragma once

#include "Domain/Merge/ConflictPart.h"
#include "Domain/Merge/ConflictText.h"

#include <QList>
#include <QString>

namespace Orvo::Domain {

// What the conflict view shows for one conflicted file: its parts and the hash of the content they were cut from,
// or a sentence in their place.
struct ConflictView {

    QList<ConflictPart> parts;
    // Hash of the file bytes the parts were cut from; empty when there are none.
    QString hash;
    QString message;

    // No parts, no hash, no message.
    static const ConflictView& empty();

    // The text's own message when it has one; otherwise its parsed parts with its hash, or a sentence when the
    // markers are incomplete or no block is left.
    static ConflictView from(const ConflictText& text);

    bool hasMessage() const noexcept { return !message.isEmpty(); }

    static QString incompleteMarkers();
    static QString noBlockLeft();

    QString toString() const;

    bool operator==(const ConflictView& other) const = default;
};

} // namespace Orvo::Domain
