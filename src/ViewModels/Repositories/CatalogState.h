#pragma once

#include "Application/Catalog/CatalogModel.h"
#include "Application/Catalog/FolderPick.h"
#include "ViewModels/Repositories/LocalRepositoryRow.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace Orvo::ViewModels {

// What the parts of the repository list page share: the selected local or hosted row, whether a folder picker is
// open, and the catalog model's busy state and message line. UI thread only.
class CatalogState final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The page's state is offered by the repository list page.")
    Q_PROPERTY(Orvo::ViewModels::LocalRepositoryRow* selectedLocal READ selectedLocal WRITE setSelectedLocal NOTIFY
            selectedLocalChanged FINAL)
    // A RemoteRepositoryRow of an account group.
    Q_PROPERTY(QObject* selectedRemote READ selectedRemote WRITE setSelectedRemote NOTIFY selectedRemoteChanged FINAL)
    Q_PROPERTY(bool isChoosingFolder READ isChoosingFolder NOTIFY isChoosingFolderChanged FINAL)
    Q_PROPERTY(bool hasSelectedLocal READ hasSelectedLocal NOTIFY hasSelectedLocalChanged FINAL)
    Q_PROPERTY(bool hasSelectedRemote READ hasSelectedRemote NOTIFY hasSelectedRemoteChanged FINAL)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY hasSelectionChanged FINAL)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged FINAL)
    Q_PROPERTY(bool isCloning READ isCloning NOTIFY isCloningChanged FINAL)
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)

public:
    // The continuation of a folder pick.
    using AfterPick = std::function<QCoro::Task<>(Application::FolderPick)>;

    explicit CatalogState(Application::CatalogModel& catalog, QObject* parent = nullptr);

    LocalRepositoryRow* selectedLocal() const { return selectedLocal_; }
    void setSelectedLocal(LocalRepositoryRow* row);
    QObject* selectedRemote() const { return selectedRemote_; }
    void setSelectedRemote(QObject* row);
    bool isChoosingFolder() const noexcept { return isChoosingFolder_; }
    bool hasSelectedLocal() const { return selectedLocal_ != nullptr; }
    bool hasSelectedRemote() const { return selectedRemote_ != nullptr; }
    bool hasSelection() const { return hasSelectedLocal() || hasSelectedRemote(); }
    // The catalog is being read or a folder initialised.
    bool isBusy() const;
    // A clone runs.
    bool isCloning() const;
    QString message() const;
    void setMessage(const QString& message);

    // Shows the picker and hands what it came to to the continuation; isChoosingFolder holds until the
    // continuation has finished, also when it fails.
    QCoro::Task<> pickFolderAsync(Application::FolderPick::Picker picker, AfterPick then);

signals:
    void selectedLocalChanged();
    void selectedRemoteChanged();
    void isChoosingFolderChanged();
    void hasSelectedLocalChanged();
    void hasSelectedRemoteChanged();
    void hasSelectionChanged();
    void isBusyChanged();
    void isCloningChanged();
    void messageChanged();

private:
    void setIsChoosingFolder(bool choosing);

    QPointer<Application::CatalogModel> catalog_;
    QPointer<LocalRepositoryRow> selectedLocal_;
    QPointer<QObject> selectedRemote_;
    bool isChoosingFolder_ = false;
};

} // namespace Orvo::ViewModels
