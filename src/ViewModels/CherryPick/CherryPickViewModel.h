#pragma once

#include "Domain/History/HistoryCommit.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Revert/CommitActionViewModel.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::Application {
class CherryPickModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The cherry-pick dialog: a commit chosen in the history applied again as a new commit on the current branch, asked
// before git runs. Whether the branch already holds the commit is read when asking, and refuses it. A cherry-pick
// that stops on conflicts closes the dialog; the pick page takes over. UI thread only; lives as long as the
// repository's feature set. The base is named in full so that the QML type description finds it.
class CherryPickViewModel final : public Orvo::ViewModels::CommitActionViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The cherry-pick dialog is offered by the workspace.")
    Q_PROPERTY(Orvo::ViewModels::Command* requestCherryPickCommand READ requestCherryPickCommand CONSTANT FINAL)

public:
    // The repository outlives the view model.
    explicit CherryPickViewModel(Application::Repository& repository, QObject* parent = nullptr);

    // Reads whether the branch holds the commit, then asks; without a commit nothing.
    QCoro::Task<> requestAsync(std::optional<Domain::HistoryCommit> commit);
    AsyncCommand* requestCherryPickCommand();

private:
    Application::CherryPickModel& model_;
    AsyncCommand* requestCherryPickCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
