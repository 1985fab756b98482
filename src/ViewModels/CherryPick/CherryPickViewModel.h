#pragma once

#include "Application/Live/Repository.h"
#include "Domain/History/HistoryCommit.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/AsyncCommand.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::Application {
class CherryPickModel;
class HistoryModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The cherry-pick dialog: a commit chosen in the history applied again as a new commit on the current branch, asked
// before git runs. Whether the branch already holds the commit is read when asking, and refuses it. A cherry-pick
// that stops on conflicts closes the dialog; the pick page takes over. UI thread only; lives as long as the
// repository's feature set.
class CherryPickViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The cherry-pick dialog is offered by the workspace.")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)
    Q_PROPERTY(bool hasRefusal READ hasRefusal NOTIFY hasRefusalChanged)
    // The subject is the commit to pick.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* question READ questionBlock CONSTANT)
    Q_PROPERTY(Orvo::ViewModels::Command* requestCherryPickCommand READ requestCherryPickCommand CONSTANT)

public:
    // The repository outlives the view model.
    explicit CherryPickViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~CherryPickViewModel() override;

    QString title() const;
    QString refusal() const;
    bool hasRefusal() const { return !refusal().isEmpty(); }
    Confirmation<Domain::HistoryCommit>* question() const noexcept { return question_; }
    ConfirmationBase* questionBlock() const noexcept { return question_; }

    // Reads whether the branch holds the commit, then asks; without a commit nothing.
    QCoro::Task<> requestAsync(std::optional<Domain::HistoryCommit> commit);
    AsyncCommand* requestCherryPickCommand();

signals:
    void titleChanged();
    void refusalChanged();
    void hasRefusalChanged();

private:
    void follow();

    QPointer<Application::Repository> repository_;
    Application::CherryPickModel& model_;
    Application::HistoryModel& history_;
    Confirmation<Domain::HistoryCommit>* question_;
    AsyncCommand* requestCherryPickCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
