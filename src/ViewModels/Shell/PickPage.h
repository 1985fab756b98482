#pragma once

#include "ViewModels/Shell/ConflictsPage.h"
#include "ViewModels/Shell/PageTypes.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// What the cherry-pick and revert section binds to.
struct PickPage {
    Q_GADGET
    // A value type of the QML module: the page's views bind through a "pickPage" property.
    QML_VALUE_TYPE(pickPage)
    Q_PROPERTY(Orvo::ViewModels::PickViewModel* pick MEMBER pick FINAL)
    Q_PROPERTY(Orvo::ViewModels::ConflictsPage conflicts READ conflictsPage FINAL)
    Q_MOC_INCLUDE("ViewModels/Revert/PickViewModel.h")
    Q_PROPERTY(Orvo::ViewModels::Navigator* navigator MEMBER navigator FINAL)
    Q_MOC_INCLUDE("ViewModels/Navigation/Navigator.h")

public:
    PickViewModel* pick = nullptr;
    std::shared_ptr<const ConflictsPage> conflicts;
    Navigator* navigator = nullptr;

    // The shared conflicts page, as a view reads it (an empty one while there is none).
    ConflictsPage conflictsPage() const { return conflicts ? *conflicts : ConflictsPage {}; }

    QString toString() const;
    // The shared conflicts page compares by its members, as the page itself does.
    bool operator==(const PickPage& other) const;
};

} // namespace Orvo::ViewModels
