#pragma once

#include "ViewModels/Shell/PageTypes.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// What the conflicts section binds to, and the conflict part of the merge, rebase and pick pages: one per
// repository, shared by them (held as std::shared_ptr<const ConflictsPage>).
struct ConflictsPage {
    Q_GADGET
    // A value type of the QML module: the page's views bind through a "conflictsPage" property.
    QML_VALUE_TYPE(conflictsPage)
    Q_PROPERTY(Orvo::ViewModels::ResolutionViewModel* resolution MEMBER resolution)
    Q_PROPERTY(Orvo::ViewModels::ConflictViewModel* conflict MEMBER conflict)
    Q_PROPERTY(Orvo::Application::LayoutPreferences* layout MEMBER layout)
    Q_MOC_INCLUDE("ViewModels/Conflicts/ConflictViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Conflicts/ResolutionViewModel.h")
    Q_PROPERTY(Orvo::ViewModels::Navigator* navigator MEMBER navigator)
    Q_MOC_INCLUDE("Application/Live/LayoutPreferences.h")
    Q_MOC_INCLUDE("ViewModels/Navigation/Navigator.h")
    // The diff of the conflicted file shown.
    Q_PROPERTY(Orvo::ViewModels::WorkingDiffViewModel* workingDiff MEMBER workingDiff)
    Q_MOC_INCLUDE("ViewModels/Diff/WorkingDiffViewModel.h")

public:
    ResolutionViewModel* resolution = nullptr;
    ConflictViewModel* conflict = nullptr;
    WorkingDiffViewModel* workingDiff = nullptr;
    Application::LayoutPreferences* layout = nullptr;
    Navigator* navigator = nullptr;

    QString toString() const;
    bool operator==(const ConflictsPage& other) const = default;
};

} // namespace Orvo::ViewModels
