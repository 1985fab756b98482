#pragma once

#include "ViewModels/Shell/ConflictsPage.h"
#include "ViewModels/Shell/PageTypes.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// What the rebase section binds to.
struct RebasePage {
    Q_GADGET
    // A value type of the QML module: the page's views bind through a "rebasePage" property.
    QML_VALUE_TYPE(rebasePage)
    Q_PROPERTY(Orvo::ViewModels::RebaseViewModel* rebase MEMBER rebase FINAL)
    Q_PROPERTY(Orvo::ViewModels::ConflictsPage conflicts READ conflictsPage FINAL)
    Q_MOC_INCLUDE("ViewModels/Rebase/RebaseViewModel.h")
    Q_PROPERTY(Orvo::Application::Repository* repository MEMBER repository FINAL)
    Q_PROPERTY(Orvo::ViewModels::Navigator* navigator MEMBER navigator FINAL)
    Q_MOC_INCLUDE("Application/Live/Repository.h")
    Q_MOC_INCLUDE("ViewModels/Navigation/Navigator.h")

public:
    RebaseViewModel* rebase = nullptr;
    std::shared_ptr<const ConflictsPage> conflicts;
    Application::Repository* repository = nullptr;
    Navigator* navigator = nullptr;

    // The shared conflicts page, as a view reads it (an empty one while there is none).
    ConflictsPage conflictsPage() const { return conflicts ? *conflicts : ConflictsPage {}; }

    QString toString() const;
    // The shared conflicts page compares by its members, as the page itself does.
    bool operator==(const RebasePage& other) const;
};

} // namespace Orvo::ViewModels
