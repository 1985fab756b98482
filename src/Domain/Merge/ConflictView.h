#pragma once

#include "Domain/Merge/ConflictPart.h"
#include "Domain/Merge/ConflictText.h"

#include <QList>
#include <QString>

namespace Orvo::Domain {

// What the conflict view shows for one conflicted file: its parts and the hash of the content they were cut from,
// or a sentence in their place.
class ConflictView {
public:
    ConflictView() = default;
    ConflictView(QList<ConflictPart> parts, QString hash, QString message)
        : parts_(std::move(parts))
        , hash_(std::move(hash))
        , message_(std::move(message))
    {
    }

    // No parts, no hash, no message.
    static const ConflictView& empty();

    // The text's own message when it has one; otherwise its parsed parts with its hash, or a sentence when the
    // markers are incomplete or no block is left.
    static ConflictView from(const ConflictText& text);

    const QList<ConflictPart>& parts() const noexcept { return parts_; }
    // Hash of the file bytes the parts were cut from; empty when there are none.
    const QString& hash() const noexcept { return hash_; }
    const QString& message() const noexcept { return message_; }
    bool hasMessage() const noexcept { return !message_.isEmpty(); }

    static QString incompleteMarkers();
    static QString noBlockLeft();

    QString toString() const;

    bool operator==(const ConflictView& other) const = default;

private:
    QList<ConflictPart> parts_;
    QString hash_;
    QString message_;
};

} // namespace Orvo::Domain
