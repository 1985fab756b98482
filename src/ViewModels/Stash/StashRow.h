#pragma once

#include "Application/Threading/TimeProvider.h"
#include "Domain/Stash/StashEntry.h"

#include <QMetaType>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// One entry of the stash picker. Its detail says how long ago the stash was made, so it is worded at each read
// from the repository's clock; two rows are equal when their entries and clocks are.
struct StashRow {
    Q_GADGET
    // A value type of the QML module: a stash picker row binds through a "stashRow" property.
    QML_VALUE_TYPE(stashRow)
    Q_PROPERTY(QString id READ id FINAL)
    Q_PROPERTY(QString reference READ reference FINAL)
    Q_PROPERTY(QString title READ title FINAL)
    Q_PROPERTY(QString detail READ detail FINAL)
    Q_PROPERTY(QString tooltip READ tooltip FINAL)

public:
    Domain::StashEntry entry;
    std::shared_ptr<Application::TimeProvider> clock;

    QString id() const { return entry.id; }
    QString reference() const { return entry.reference(); }
    // The message without git's "WIP on <branch>: " or "On <branch>: ".
    QString title() const { return entry.title(); }
    // The branch and " · " when known, then when the stash was made, relative to now.
    QString detail() const;
    QString tooltip() const;

    bool operator==(const StashRow& other) const = default;
};

} // namespace Orvo::ViewModels

Q_DECLARE_METATYPE(Orvo::ViewModels::StashRow)
