#pragma once

#include "Application/Live/Repository.h"
#include "ViewModels/Commands/Command.h"
#include "ViewModels/Shell/PageTypes.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// What the file status section binds to. The main window's workspace binds it directly; the objects belong to the
// repository's feature set.
struct FileStatusPage {
    Q_GADGET
    // A value type of the QML module: the page's views bind through a "fileStatusPage" property.
    QML_VALUE_TYPE(fileStatusPage)
    // What the welcome pane binds: the open command, and the repository whose absence shows it.
    Q_PROPERTY(Orvo::ViewModels::Command* open MEMBER open)
    Q_PROPERTY(Orvo::Application::Repository* repository MEMBER repository)
    Q_PROPERTY(Orvo::Application::LayoutPreferences* layout MEMBER layout)
    Q_MOC_INCLUDE("Application/Live/LayoutPreferences.h")
    // The lists, the composer, the discard question and the file row actions.
    Q_PROPERTY(Orvo::ViewModels::FileStatusViewModel* fileStatus MEMBER fileStatus)
    Q_PROPERTY(Orvo::ViewModels::CommitViewModel* commit MEMBER commit)
    Q_PROPERTY(Orvo::ViewModels::DiscardViewModel* discard MEMBER discard)
    Q_PROPERTY(Orvo::ViewModels::FileActionsViewModel* files MEMBER files)
    // The selected row's diff and its hunk actions.
    Q_PROPERTY(Orvo::ViewModels::WorkingDiffViewModel* workingDiff MEMBER workingDiff)
    Q_MOC_INCLUDE("ViewModels/Diff/WorkingDiffViewModel.h")
    // The file history and blame of a row, from its menu (the status rows' "File history" command).
    Q_PROPERTY(Orvo::ViewModels::HistoryViewModel* history MEMBER history)
    Q_PROPERTY(Orvo::ViewModels::BlameViewModel* blame MEMBER blame)
    Q_MOC_INCLUDE("ViewModels/History/HistoryViewModel.h")
    Q_MOC_INCLUDE("ViewModels/History/BlameViewModel.h")
    // The conflicted files of a stopped operation, for the unstaged panel's conflict group.
    Q_PROPERTY(Orvo::ViewModels::ResolutionViewModel* resolution MEMBER resolution)
    Q_MOC_INCLUDE("ViewModels/Conflicts/ResolutionViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Status/FileStatusViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Status/CommitViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Status/DiscardViewModel.h")
    Q_MOC_INCLUDE("ViewModels/Status/FileActionsViewModel.h")
    // The banner of a branch rewritten after it was pushed.
    Q_PROPERTY(Orvo::ViewModels::ForcePushViewModel* forcePush MEMBER forcePush)
    Q_MOC_INCLUDE("ViewModels/Sync/ForcePushViewModel.h")

public:
    FileStatusViewModel* fileStatus = nullptr;
    CommitViewModel* commit = nullptr;
    DiscardViewModel* discard = nullptr;
    WorkingDiffViewModel* workingDiff = nullptr;
    Application::LayoutPreferences* layout = nullptr;
    Application::Repository* repository = nullptr;
    Command* open = nullptr;
    ResolutionViewModel* resolution = nullptr;
    ForcePushViewModel* forcePush = nullptr;
    HistoryViewModel* history = nullptr;
    BlameViewModel* blame = nullptr;
    FileActionsViewModel* files = nullptr;

    QString toString() const;
    bool operator==(const FileStatusPage& other) const = default;
};

} // namespace Orvo::ViewModels
