#pragma once

#include "Application/Ports/Updates/IUpdateChecker.h"
#include "Application/Updates/UpdateState.h"
#include "Domain/Setup/UpdateOffer.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace Orvo::Application {

// Asks, when the user chooses Check on the About page, whether a newer version exists, and words the answer. The
// settings window makes a fresh model each time it opens; nothing asks by itself. A found update is final for the
// life of the model: it offers the download and checks no more. An answer offering a version that is not newer
// than the running one (both dotted numbers, perhaps with a pre-release after "-") reads as up to date, without a
// download: the service's latest is no newer, and its download would take the user back.
//
// Every change of state raises the changed signals of state, status, hasStatus, canCheck and offersDownload, in
// that order, after the offer is stored.
class UpdateModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(Orvo::Application::UpdateState state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY hasStatusChanged FINAL)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged FINAL)
    Q_PROPERTY(bool offersDownload READ offersDownload NOTIFY offersDownloadChanged FINAL)

public:
    // The version is the program's version text, which may carry "+" and build data after it.
    UpdateModel(std::shared_ptr<IUpdateChecker> checker, QString version, QObject* parent = nullptr);

    UpdateState state() const noexcept { return state_; }
    // The last answer: its latest version is shown, its download address is what the download opens.
    const std::optional<Domain::UpdateOffer>& offer() const noexcept { return offer_; }
    QString status() const;
    bool hasStatus() const noexcept { return state_ != UpdateState::NotChecked; }
    // Neither while a check runs (it is not doubled) nor once an update was found.
    bool canCheck() const noexcept { return state_ != UpdateState::Checking && state_ != UpdateState::Available; }
    bool offersDownload() const noexcept { return state_ == UpdateState::Available; }

    // Asks the checker with the version text up to its first "+"; does nothing while it cannot check. A checker
    // that fails, even by throwing, leaves the check failed. The model may be destroyed while the check runs.
    QCoro::Task<> checkAsync();

signals:
    void stateChanged();
    void statusChanged();
    void hasStatusChanged();
    void canCheckChanged();
    void offersDownloadChanged();

private:
    void setState(UpdateState state);

    std::shared_ptr<IUpdateChecker> checker_;
    QString version_;
    UpdateState state_ = UpdateState::NotChecked;
    std::optional<Domain::UpdateOffer> offer_;
};

} // namespace Orvo::Application
