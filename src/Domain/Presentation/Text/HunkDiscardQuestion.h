#pragma once

#include "Domain/Diff/PatchLine.h"
#include "Domain/Status/FileStatus.h"

#include <QList>
#include <QObject>
#include <QString>

namespace Orvo::Domain {

// The confirmation before discarding a hunk or chosen lines of a file's working tree changes.
struct HunkDiscardQuestion {
    Q_GADGET
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString subtitle READ subtitle)
    Q_PROPERTY(QString description READ description)

public:
    // The file's status row.
    FileStatus row;
    // The display lines of the shown diff.
    QList<PatchLine> lines;
    // The chosen rows of those lines.
    QList<int> rows;

    // "Discard this hunk?" when the rows are exactly one change block, else "Discard the selected lines?".
    QString title() const;
    QString subtitle() const;
    // What the working file loses and gets back, then that there is no undo.
    QString description() const;

    // "2 added lines", "1 removed line".
    static QString count(int lineCount, const QString& word);

    bool operator==(const HunkDiscardQuestion& other) const = default;
};

} // namespace Orvo::Domain
