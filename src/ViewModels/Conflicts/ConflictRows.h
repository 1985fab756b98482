#pragma once

#include "Domain/Merge/ConflictLine.h"
#include "Domain/Merge/ConflictPart.h"
#include "Domain/Merge/ConflictSides.h"
#include "Domain/Merge/MergeConflict.h"
#include "Domain/Merge/MergeResolved.h"
#include "Domain/Merge/ResolvedKind.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// One conflicted file of the conflict list; texts computed on each read.
struct ConflictRow {
    Q_GADGET
    QML_VALUE_TYPE(conflictRow)
    Q_PROPERTY(QString pathText READ pathText)
    Q_PROPERTY(QString blocksText READ blocksText)
    Q_PROPERTY(bool canMarkResolved READ canMarkResolved)

public:
    Domain::MergeConflict conflict;

    const Domain::FileStatus& file() const noexcept { return conflict.file; }
    // The path as displayed, control characters escaped.
    QString pathText() const;
    // "3 blocks", "no blocks left", or empty when they were not counted.
    QString blocksText() const;
    bool canMarkResolved() const noexcept { return conflict.canMarkResolved(); }

    bool operator==(const ConflictRow& other) const = default;
};

// One resolved file of the conflict list, worded with the sides of the operation in progress.
struct ResolvedRow {
    Q_GADGET
    QML_VALUE_TYPE(resolvedRow)
    Q_PROPERTY(QString pathText READ pathText)
    Q_PROPERTY(QString tag READ tag)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(bool hasMarkers READ hasMarkers)
    Q_PROPERTY(bool canReopen READ canReopen)
    Q_PROPERTY(int kind READ kindNumber)
    Q_PROPERTY(bool isYours READ isYours)
    Q_PROPERTY(bool isOther READ isOther)
    Q_PROPERTY(bool isEdited READ isEdited)

public:
    Domain::MergeResolved resolved;
    Domain::ConflictSides sides;

    QString pathText() const;
    // "mine", "edited", "auto", "markers left" and the like.
    QString tag() const;
    QString title() const;
    bool hasMarkers() const noexcept { return resolved.hasMarkers; }
    // Resolved by a choice, and git can bring the conflict back.
    bool canReopen() const noexcept { return resolved.canReopen(); }
    Domain::ResolvedKind kind() const { return sides.kindOf(resolved); }
    int kindNumber() const { return static_cast<int>(kind()); }
    bool isYours() const { return kind() == Domain::ResolvedKind::Yours; }
    bool isOther() const { return kind() == Domain::ResolvedKind::Other; }
    bool isEdited() const { return kind() == Domain::ResolvedKind::Edited; }

    bool operator==(const ResolvedRow& other) const = default;
};

// One numbered line of a part of the shown conflicted file.
struct ConflictLineRow {
    Q_GADGET
    // A value type of the QML module: a listed line binds through a "conflictLineRow" property.
    QML_VALUE_TYPE(conflictLineRow)
    Q_PROPERTY(int number READ number)
    Q_PROPERTY(QString text READ text)

public:
    Domain::ConflictLine line;

    int number() const noexcept { return line.number; }
    const QString& text() const noexcept { return line.text; }

    bool operator==(const ConflictLineRow& other) const = default;
};

// One part of the shown conflicted file: context lines, or one conflict block with the lines of the user's side
// and of the other side.
struct ConflictPartRow {
    Q_GADGET
    // A value type of the QML module: a part of the shown conflicted file binds through a "conflictPartRow" property.
    QML_VALUE_TYPE(conflictPartRow)
    Q_PROPERTY(bool isBlock READ isBlock)
    Q_PROPERTY(bool gapBefore READ gapBefore)
    Q_PROPERTY(int block READ block)
    Q_PROPERTY(QString title READ title)
    // Each line a ConflictLineRow.
    Q_PROPERTY(QVariantList lines READ linesValue)
    Q_PROPERTY(QVariantList yours READ yoursValue)
    Q_PROPERTY(QVariantList other READ otherValue)

public:
    Domain::ConflictPart part;
    QList<Domain::ConflictLine> yours;
    QList<Domain::ConflictLine> other;

    // The row of the part, its block's lines arranged for the sides.
    static ConflictPartRow of(Domain::ConflictPart part, const Domain::ConflictSides& sides);

    bool isBlock() const noexcept { return part.isBlock(); }
    bool gapBefore() const noexcept { return part.gapBefore; }
    int block() const noexcept { return part.block; }
    const QString& title() const noexcept { return part.title; }
    QVariantList linesValue() const;
    QVariantList yoursValue() const;
    QVariantList otherValue() const;

    bool operator==(const ConflictPartRow& other) const = default;
};

} // namespace Orvo::ViewModels
