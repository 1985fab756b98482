#pragma once

#include "Application/Updates/UpdateModel.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace Orvo::ViewModels {

// The update check of the settings window's About page, over one update model (a new one each time the window
// opens, so the page starts unchecked). It passes the model's changes on as its own; Check asks the model, which
// ignores a check while one runs or an update is offered; Download opens the offer's address. UI thread only.
class UpdateViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The update check is offered by the settings window.")
    Q_PROPERTY(QString status READ status NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY hasStatusChanged FINAL)
    Q_PROPERTY(bool offersDownload READ offersDownload NOTIFY offersDownloadChanged FINAL)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* checkCommand READ checkCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* downloadCommand READ downloadCommand CONSTANT FINAL)

public:
    // Opens an address in the user's browser; false when it could not.
    using OpenLink = std::function<bool(const QUrl&)>;

    // The model outlives the view model or is destroyed with it.
    UpdateViewModel(Application::UpdateModel& model, OpenLink openLink, QObject* parent = nullptr);

    QString status() const;
    bool hasStatus() const;
    bool offersDownload() const;
    bool canCheck() const;

    AsyncCommand* checkCommand() const noexcept { return checkCommand_; }
    RelayCommand* downloadCommand() const noexcept { return downloadCommand_; }

signals:
    void stateChanged();
    void statusChanged();
    void hasStatusChanged();
    void canCheckChanged();
    void offersDownloadChanged();

private:
    QCoro::Task<> checkAsync();
    void download();

    QPointer<Application::UpdateModel> model_;
    OpenLink openLink_;
    AsyncCommand* checkCommand_;
    RelayCommand* downloadCommand_;
};

} // namespace Orvo::ViewModels
