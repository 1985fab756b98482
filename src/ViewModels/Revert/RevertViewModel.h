#pragma once

#include "Domain/History/HistoryCommit.h"
#include "ViewModels/Commands/RelayCommand.h"
#include "ViewModels/Revert/CommitActionViewModel.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::Application {
class RevertModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The revert dialog: a commit chosen in the history undone by a new commit on top of the current branch, asked
// before git runs. A revert that stops on conflicts closes the dialog; the pick page takes over. UI thread only;
// lives as long as the repository's feature set. The base is named in full so that the QML type description finds it.
class RevertViewModel final : public Orvo::ViewModels::CommitActionViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The revert dialog is offered by the workspace.")
    Q_PROPERTY(Orvo::ViewModels::Command* requestRevertCommand READ requestRevertCommand CONSTANT FINAL)

public:
    // The repository outlives the view model.
    explicit RevertViewModel(Application::Repository& repository, QObject* parent = nullptr);

    // Makes the commit the chosen one and asks; without a commit nothing.
    void request(std::optional<Domain::HistoryCommit> commit);
    RelayCommand* requestRevertCommand();

private:
    Application::RevertModel& model_;
    RelayCommand* requestRevertCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
