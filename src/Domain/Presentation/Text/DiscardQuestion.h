#pragma once

#include "Domain/Status/DiscardSet.h"

#include <QObject>
#include <QString>

namespace Orvo::Domain {

// The confirmation before discarding the working tree changes of a set of files.
struct DiscardQuestion {
    Q_GADGET
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString subtitle READ subtitle)
    Q_PROPERTY(QString description READ description)

public:
    DiscardSet set;

    // Empty without files.
    QString title() const;
    // The first four paths, then "and N more".
    QString subtitle() const;
    // What is lost and what is deleted, then that there is no undo.
    QString description() const;

    static QString trackedText(int files);
    static QString untrackedText(int files);

    bool operator==(const DiscardQuestion& other) const = default;
};

} // namespace Orvo::Domain
