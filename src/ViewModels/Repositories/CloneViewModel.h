#pragma once

#include "Application/Catalog/CatalogModel.h"
#include "Application/Catalog/FolderPick.h"
#include "Domain/Catalog/CloneRequest.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Navigation/IShellHost.h"
#include "ViewModels/Repositories/CatalogState.h"
#include "ViewModels/Repositories/LocalRepositoriesViewModel.h"
#include "ViewModels/Repositories/RemoteRepositoryRow.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace Orvo::ViewModels {

// The clone dialog of the repository list page: the hosted repository to clone, the target folder (suggested, typed
// or picked), whether to fetch submodules and to open the clone afterwards, the progress and failure lines. The
// clone itself is the catalog model's; a success lists and selects the clone and closes the dialog, a failure or a
// cancellation keeps it open with its sentence. UI thread only.
class CloneViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The clone dialog is offered by the repository list page.")
    Q_PROPERTY(Orvo::ViewModels::CatalogState* state READ state CONSTANT FINAL)
    Q_PROPERTY(bool isCloneDialogOpen READ isCloneDialogOpen NOTIFY isCloneDialogOpenChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::RemoteRepositoryRow* cloneSource READ cloneSource WRITE setCloneSource NOTIFY
            cloneSourceChanged FINAL)
    Q_PROPERTY(QString cloneTarget READ cloneTarget WRITE setCloneTarget NOTIFY cloneTargetChanged FINAL)
    Q_PROPERTY(bool cloneOpenAfter READ cloneOpenAfter WRITE setCloneOpenAfter NOTIFY cloneOpenAfterChanged FINAL)
    Q_PROPERTY(bool cloneSubmodules READ cloneSubmodules WRITE setCloneSubmodules NOTIFY cloneSubmodulesChanged FINAL)
    Q_PROPERTY(QString cloneStatus READ cloneStatus WRITE setCloneStatus NOTIFY cloneStatusChanged FINAL)
    Q_PROPERTY(QString cloneDetails READ cloneDetails WRITE setCloneDetails NOTIFY cloneDetailsChanged FINAL)
    Q_PROPERTY(QString cloneTitle READ cloneTitle NOTIFY cloneTitleChanged FINAL)
    Q_PROPERTY(QString cloneSubtitle READ cloneSubtitle NOTIFY cloneSubtitleChanged FINAL)
    Q_PROPERTY(bool canEditClone READ canEditClone NOTIFY canEditCloneChanged FINAL)
    Q_PROPERTY(bool hasCloneStatus READ hasCloneStatus NOTIFY hasCloneStatusChanged FINAL)
    Q_PROPERTY(bool hasCloneDetails READ hasCloneDetails NOTIFY hasCloneDetailsChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* confirmCloneCommand READ confirmCloneCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* cancelCloneCommand READ cancelCloneCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* pickCloneFolderCommand READ pickCloneFolderCommand CONSTANT FINAL)

public:
    // Opens a listed row and leaves the page (the page's own open).
    using OpenEntry = std::function<QCoro::Task<>(LocalRepositoryRow*)>;

    CloneViewModel(CatalogState& state, LocalRepositoriesViewModel& local, OpenEntry openEntry,
        Application::CatalogModel& catalog, HostSource hostSource, QObject* parent = nullptr);

    CatalogState* state() const noexcept { return state_; }
    bool isCloneDialogOpen() const noexcept { return isCloneDialogOpen_; }
    RemoteRepositoryRow* cloneSource() const { return cloneSource_; }
    void setCloneSource(RemoteRepositoryRow* row);
    const QString& cloneTarget() const noexcept { return cloneTarget_; }
    void setCloneTarget(const QString& target);
    bool cloneOpenAfter() const noexcept { return cloneOpenAfter_; }
    void setCloneOpenAfter(bool open);
    bool cloneSubmodules() const noexcept { return cloneSubmodules_; }
    void setCloneSubmodules(bool submodules);
    const QString& cloneStatus() const noexcept { return cloneStatus_; }
    void setCloneStatus(const QString& status);
    const QString& cloneDetails() const noexcept { return cloneDetails_; }
    void setCloneDetails(const QString& details);
    QString cloneTitle() const;
    QString cloneSubtitle() const;
    bool canEditClone() const;
    bool hasCloneStatus() const { return !cloneStatus_.isEmpty(); }
    bool hasCloneDetails() const { return !cloneDetails_.isEmpty(); }

    // Opens the dialog for the row with a suggested target; nothing while a clone runs.
    void begin(RemoteRepositoryRow* row);
    // Lists the clone's addition, closes the dialog and gives the listed row (none without an addition).
    LocalRepositoryRow* close(const Domain::CloneResult& result, const QString& target);
    QCoro::Task<> confirmCloneAsync();
    // Closes the dialog, or asks a running clone to stop (the dialog then shows how it ended).
    void cancelClone();
    // The picked folder becomes the parent of the target.
    QCoro::Task<> pickCloneFolderAsync();

    AsyncCommand* confirmCloneCommand();
    RelayCommand* cancelCloneCommand();
    AsyncCommand* pickCloneFolderCommand();

signals:
    void isCloneDialogOpenChanged();
    void cloneSourceChanged();
    void cloneTargetChanged();
    void cloneOpenAfterChanged();
    void cloneSubmodulesChanged();
    void cloneStatusChanged();
    void cloneDetailsChanged();
    void cloneTitleChanged();
    void cloneSubtitleChanged();
    void canEditCloneChanged();
    void hasCloneStatusChanged();
    void hasCloneDetailsChanged();

private:
    IShellHost* host() const { return hostSource_ ? hostSource_() : nullptr; }
    void setIsCloneDialogOpen(bool open);
    bool canConfirm() const;
    QCoro::Task<> takePick(Application::FolderPick pick);

    CatalogState* state_;
    LocalRepositoriesViewModel& local_;
    OpenEntry openEntry_;
    Application::CatalogModel& catalog_;
    HostSource hostSource_;
    bool isCloneDialogOpen_ = false;
    QPointer<RemoteRepositoryRow> cloneSource_;
    QString cloneTarget_;
    bool cloneOpenAfter_ = true;
    bool cloneSubmodules_ = true;
    QString cloneStatus_;
    QString cloneDetails_;
    AsyncCommand* confirmCloneCommand_ = nullptr;
    RelayCommand* cancelCloneCommand_ = nullptr;
    AsyncCommand* pickCloneFolderCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
