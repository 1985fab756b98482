#pragma once

#include "Application/Live/Repository.h"
#include "Domain/History/HistoryCommit.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::Application {
class HistoryModel;
class RevertModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The revert dialog: a commit chosen in the history undone by a new commit on top of the current branch, asked
// before git runs. A revert that stops on conflicts closes the dialog; the pick page takes over. UI thread only;
// lives as long as the repository's feature set.
class RevertViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The revert dialog is offered by the workspace.")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)
    Q_PROPERTY(bool hasRefusal READ hasRefusal NOTIFY hasRefusalChanged)
    // The subject is the commit to revert.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* question READ questionBlock CONSTANT)
    Q_PROPERTY(Orvo::ViewModels::Command* requestRevertCommand READ requestRevertCommand CONSTANT)

public:
    // The repository outlives the view model.
    explicit RevertViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~RevertViewModel() override;

    QString title() const;
    QString refusal() const;
    bool hasRefusal() const { return !refusal().isEmpty(); }
    Confirmation<Domain::HistoryCommit>* question() const noexcept { return question_; }
    ConfirmationBase* questionBlock() const noexcept { return question_; }

    // Makes the commit the chosen one and asks; without a commit nothing.
    void request(std::optional<Domain::HistoryCommit> commit);
    RelayCommand* requestRevertCommand();

signals:
    void titleChanged();
    void refusalChanged();
    void hasRefusalChanged();

private:
    void follow();

    QPointer<Application::Repository> repository_;
    Application::RevertModel& model_;
    Application::HistoryModel& history_;
    Confirmation<Domain::HistoryCommit>* question_;
    RelayCommand* requestRevertCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
