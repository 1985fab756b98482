#pragma once

#include "Application/Live/Repository.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The way out of the recovery indexes a stopped write left in the git directory, which keep every other write
// from running: offered beside the repository warning, it keeps them for review (renamed in the git directory; the
// status line says where) or discards them after a question that names them, with the "index.lock" beside them
// when a program that no longer runs left it. Such a lock alone is removed after a question. Each is a write, run
// and proved by a fresh read like every other. UI thread only.
class RecoveryIndexViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The recovery index actions are offered by the workspace.")
    // The snapshot lists recovery indexes that can be set aside, or a stale "index.lock" to remove.
    Q_PROPERTY(bool shows READ shows NOTIFY showsChanged FINAL)
    // A program that no longer runs left "index.lock" with no recovery index: discarding removes that lock.
    Q_PROPERTY(bool removesLock READ removesLock NOTIFY showsChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* keepCommand READ keepCommand CONSTANT FINAL)
    // Opens the question before the indexes are deleted.
    Q_PROPERTY(Orvo::ViewModels::Command* discardCommand READ discardCommand CONSTANT FINAL)
    // The subject is the list of the file names to delete.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* discard READ discardBlock CONSTANT FINAL)

public:
    static inline const QString discardFailed
        = QStringLiteral("The recovery index could not be discarded. Refresh and try again.");

    // The repository outlives the view model.
    explicit RecoveryIndexViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~RecoveryIndexViewModel() override;

    bool shows() const;
    bool removesLock() const;
    Confirmation<QStringList>* discard() const noexcept { return discard_; }
    ConfirmationBase* discardBlock() const noexcept { return discard_; }

    // Keeps the recovery indexes the snapshot lists now for review.
    QCoro::Task<> keepAsync();
    // Asks before the recovery indexes the snapshot lists now are deleted; nothing while they cannot be set aside.
    void requestDiscard();

    AsyncCommand* keepCommand();
    RelayCommand* discardCommand();

signals:
    void showsChanged();

private:
    QPointer<Application::Repository> repository_;
    Confirmation<QStringList>* discard_;
    AsyncCommand* keepCommand_ = nullptr;
    RelayCommand* discardCommand_ = nullptr;
    bool shows_ = false;
    bool removesLock_ = false;
};

} // namespace Orvo::ViewModels
