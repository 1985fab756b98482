#pragma once

#include "Application/Live/Repository.h"
#include "Domain/Presentation/Text/PickWords.h"
#include "ViewModels/Blocks/Confirmation.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Commands/RelayCommand.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The cherry-pick or revert in progress: its words, finishing it, and aborting it after a question whose wording
// follows the operation. A question about one picked commit closes when git moves to another. UI thread only;
// lives as long as the repository's feature set.
class PickViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The cherry-pick or revert in progress is offered by its page.")
    Q_PROPERTY(QString title READ title NOTIFY wordsChanged FINAL)
    Q_PROPERTY(QString finishAction READ finishAction NOTIFY wordsChanged FINAL)
    Q_PROPERTY(QString finishHint READ finishHint NOTIFY wordsChanged FINAL)
    Q_PROPERTY(QString abortAction READ abortAction NOTIFY wordsChanged FINAL)
    Q_PROPERTY(QString abortTitle READ abortTitle NOTIFY wordsChanged FINAL)
    Q_PROPERTY(QString keepAction READ keepAction NOTIFY wordsChanged FINAL)
    Q_PROPERTY(QString confirmAbortAction READ confirmAbortAction NOTIFY wordsChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::ConfirmationBase* abort READ abortBlock CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* finishPickCommand READ finishPickCommand CONSTANT FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* requestAbortPickCommand READ requestAbortPickCommand CONSTANT FINAL)

public:
    // The repository outlives the view model.
    explicit PickViewModel(Application::Repository& repository, QObject* parent = nullptr);
    ~PickViewModel() override;

    // The words of the operation in the latest snapshot, read each time.
    Domain::PickWords words() const;
    QString title() const { return words().title(); }
    QString finishAction() const { return words().finishAction(); }
    QString finishHint() const { return words().finishHint(); }
    QString abortAction() const { return words().abortAction(); }
    QString abortTitle() const { return words().abortTitle(); }
    QString keepAction() const { return words().keepAction(); }
    QString confirmAbortAction() const { return words().confirmAbortAction(); }
    // The subject is the picked commit the question is about.
    Confirmation<QString>* abort() const noexcept { return abort_; }
    ConfirmationBase* abortBlock() const noexcept { return abort_; }

    AsyncCommand* finishPickCommand();
    RelayCommand* requestAbortPickCommand();

signals:
    void wordsChanged();

private:
    void follow();

    QPointer<Application::Repository> repository_;
    Confirmation<QString>* abort_;
    AsyncCommand* finishPickCommand_ = nullptr;
    RelayCommand* requestAbortPickCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
