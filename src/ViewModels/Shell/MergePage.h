#pragma once

#include "ViewModels/Shell/ConflictsPage.h"
#include "ViewModels/Shell/PageTypes.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// What the merge section binds to; it shares the conflicts page of its repository with the rebase and pick pages.
struct MergePage {
    Q_GADGET
    // A value type of the QML module: the page's views bind through a "mergePage" property.
    QML_VALUE_TYPE(mergePage)
    Q_PROPERTY(Orvo::ViewModels::MergeViewModel* merge MEMBER merge FINAL)
    Q_PROPERTY(Orvo::ViewModels::ConflictsPage conflicts READ conflictsPage FINAL)
    Q_MOC_INCLUDE("ViewModels/Merge/MergeViewModel.h")
    Q_PROPERTY(Orvo::Application::Repository* repository MEMBER repository FINAL)
    Q_PROPERTY(Orvo::ViewModels::Navigator* navigator MEMBER navigator FINAL)
    // The composer that finishes the merge.
    Q_PROPERTY(Orvo::ViewModels::CommitViewModel* commit MEMBER commit FINAL)
    Q_MOC_INCLUDE("ViewModels/Status/CommitViewModel.h")
    Q_MOC_INCLUDE("Application/Live/Repository.h")
    Q_MOC_INCLUDE("ViewModels/Navigation/Navigator.h")

public:
    MergeViewModel* merge = nullptr;
    std::shared_ptr<const ConflictsPage> conflicts;
    CommitViewModel* commit = nullptr;
    Application::Repository* repository = nullptr;
    Navigator* navigator = nullptr;

    // The shared conflicts page, as a view reads it (an empty one while there is none).
    ConflictsPage conflictsPage() const { return conflicts ? *conflicts : ConflictsPage {}; }

    QString toString() const;
    // The shared conflicts page compares by its members, as the page itself does.
    bool operator==(const MergePage& other) const;
};

} // namespace Orvo::ViewModels
