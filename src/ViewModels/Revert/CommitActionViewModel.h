#pragma once

#include "Application/Live/Repository.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Writes/GitWriteResult.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/Command.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>
#include <utility>

namespace Orvo::Application {
class HistoryModel;
} // namespace Orvo::Application

namespace Orvo::ViewModels {

// The dialog of a write over one commit chosen in the history (cherry-pick, revert), asked before git runs: its
// title, the refusal that keeps it from running, and the question whose subject is the commit. A write that stops
// on conflicts closes the dialog; the pick page takes over. The command that asks is the derived dialog's own.
// UI thread only; lives as long as the repository's feature set.
class CommitActionViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A commit's dialog is offered by the workspace.")
    Q_PROPERTY(QString title READ title NOTIFY titleChanged FINAL)
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged FINAL)
    Q_PROPERTY(bool hasRefusal READ hasRefusal NOTIFY hasRefusalChanged FINAL)
    // The subject is the commit to write over.
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* question READ questionBlock CONSTANT FINAL)

public:
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;

    // What the dialog reads of the application's model of the write.
    struct Action {
        std::function<WriteTask(Domain::HistoryCommit)> write;
        // The sentence when the write could not start.
        QString failure;
        std::function<bool()> canWrite;
        std::function<QString()> title;
        std::function<QString()> question;
        std::function<QString()> refusal;
    };

    // The action of a model with title(), question() and refusal(), its write and whether it can write.
    template <typename Model>
    static Action of(Model& model, WriteTask (Model::*write)(Domain::HistoryCommit), bool (Model::*canWrite)() const,
        QString failure)
    {
        return Action {
            .write = [&model, write](Domain::HistoryCommit commit) { return (model.*write)(std::move(commit)); },
            .failure = std::move(failure),
            .canWrite = [&model, canWrite] { return (model.*canWrite)(); },
            .title = [&model] { return model.title(); },
            .question = [&model] { return model.question(); },
            .refusal = [&model] { return model.refusal(); },
        };
    }

    ~CommitActionViewModel() override;

    QString title() const;
    QString refusal() const;
    bool hasRefusal() const { return !refusal().isEmpty(); }
    Confirmation<Domain::HistoryCommit>* question() const noexcept { return question_; }
    ConfirmationBase* questionBlock() const noexcept { return question_; }

signals:
    void titleChanged();
    void refusalChanged();
    void hasRefusalChanged();

protected:
    // The repository outlives the view model.
    CommitActionViewModel(Application::Repository& repository, Action action, QObject* parent);

    // Offers the derived dialog's command that asks: asked again when the repository or the history's selection
    // changes.
    void offer(Command* request);
    // Shows the question with the commit as its subject.
    void ask(Domain::HistoryCommit commit);
    Application::HistoryModel& history() const noexcept { return history_; }

private:
    void follow();

    QPointer<Application::Repository> repository_;
    Application::HistoryModel& history_;
    Action action_;
    Confirmation<Domain::HistoryCommit>* question_;
    Command* request_ = nullptr;
};

} // namespace Orvo::ViewModels
