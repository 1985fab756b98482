#pragma once

#include "Domain/Accounts/AccountChoice.h"
#include "Domain/Accounts/RemoteAccountState.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace Orvo::Application {

// The account a remote is reached with, as the sync panel offers it: the remote's account state (fixed when the
// selection is made; none when the remote has no account choice) and the choice the user points at, which starts as
// the saved one. Nothing is saved here: a changed choice takes effect once the account choice is written. UI thread.
class SyncAccountSelection final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString message READ message CONSTANT FINAL)
    Q_PROPERTY(bool hasChoices READ hasChoices CONSTANT FINAL)
    Q_PROPERTY(bool isUnsaved READ isUnsaved NOTIFY isUnsavedChanged FINAL)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged FINAL)
    Q_PROPERTY(bool isConfirmed READ isConfirmed NOTIFY isConfirmedChanged FINAL)

public:
    explicit SyncAccountSelection(
        std::optional<Domain::RemoteAccountState> state = std::nullopt, QObject* parent = nullptr);

    const std::optional<Domain::RemoteAccountState>& state() const noexcept { return state_; }
    const std::optional<Domain::AccountChoice>& selected() const noexcept { return selected_; }
    // Equal to the current choice: nothing happens. Otherwise selectedChanged, isUnsavedChanged, isConfirmedChanged
    // and canSaveChanged follow in that order.
    void setSelected(std::optional<Domain::AccountChoice> choice);

    // The offered choices; empty without a state.
    QList<Domain::AccountChoice> items() const;
    // The account line; empty without a state.
    QString message() const;
    bool hasChoices() const;
    // The choice names an account other than the saved one.
    bool isUnsaved() const;
    bool canSave() const noexcept { return state_.has_value() && selected_.has_value(); }
    // Without a state there is nothing to confirm; otherwise the choice is the saved one.
    bool isConfirmed() const;

signals:
    void selectedChanged();
    void isUnsavedChanged();
    void isConfirmedChanged();
    void canSaveChanged();

private:
    std::optional<Domain::RemoteAccountState> state_;
    std::optional<Domain::AccountChoice> selected_;
};

} // namespace Orvo::Application
