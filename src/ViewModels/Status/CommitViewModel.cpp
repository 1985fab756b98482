/*
 * Keeps the commit message as the one source of the composer's state: co-authors and hint are
 * derived from it in setCommitMessage, and adding or removing a co-author rewrites the text.
 * Signals from the repository, the amend model and the selection are turned into this object's own
 * change signals and command refreshes. Commits go to the status model or, in amend mode, the
 * amend model. Their result comes back through the writer's lastWriteChanged, where written()
 * decides whether to empty the message or clear the selection.
 */
#include "ViewModels/Status/CommitViewModel.h"

#include "Application/Commit/AmendModel.h"
#include "Application/Commit/CoAuthorsModel.h"
#include "Application/Live/StatusModel.h"
#include "Application/Live/WriteOutcome.h"
#include "Application/Sync/RemotesModel.h"
#include "Domain/Presentation/Text/CommitText.h"
#include "Domain/Views/Merge/ConflictScope.h"
#include "Domain/Writes/CoAuthors.h"
#include "Domain/Writes/WriteRequests.h"
#include "ViewModels/Commands/UnattendedTask.h"

namespace Orvo::ViewModels {

CommitViewModel::CommitViewModel(Application::Repository& repository, StatusSelection& selection, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , status_(repository.status())
    , amend_(repository.amend())
    , selection_(selection)
    , coAuthorPicker_(new CoAuthorsViewModel(repository.coAuthors(), this))
    , coAuthorRows_(identityRows(this))
    , stageActionText_(Domain::CommitText::stageAction(0))
    , unstageActionText_(Domain::CommitText::unstageAction(0))
{
    // A picked person is written into the message text, not into coAuthors_; setCommitMessage then
    // reads the list back from the text, so the two cannot drift apart.
    connect(coAuthorPicker_, &CoAuthorsViewModel::chosen, this, [this](const Domain::GitIdentity& person) {
        setCommitMessage(Domain::CoAuthors::with(commitMessage_, person));
    });
    connect(&amend_, &Application::AmendModel::isAmendingChanged, this, &CommitViewModel::amendingChanged);
    connect(&amend_, &Application::AmendModel::authorChanged, this, &CommitViewModel::identitiesChanged);
    connect(&amend_, &Application::AmendModel::canOfferChanged, this, &CommitViewModel::canAmendChanged);
    // amendWarning() is empty outside amend mode, so a change of the model's warning is passed on
    // only while amending. Entering or leaving the mode is announced by amendingChanged().
    connect(&amend_, &Application::AmendModel::warningChanged, this, [this] {
        if (isAmending())
            emit amendWarningChanged();
    });
    // Calling the getters here creates the three commands, so the destructor finds non-null
    // pointers to take out again.
    repository.requery().add({ stageSelectedCommand(), unstageSelectedCommand(), commitCommand() });
    connect(&selection_, &StatusSelection::changed, this, &CommitViewModel::selectionChanged);
    connect(&repository, &Application::Repository::snapshotApplied, this, [this] {
        identitiesChanged();
        emit canAmendChanged();
        emit unstageTipChanged();
    });
    connect(&repository, &Application::Repository::hasMergeChanged, this, &CommitViewModel::unstageTipChanged);
    connect(&repository, &Application::Repository::hasRebaseChanged, this, &CommitViewModel::unstageTipChanged);
    connect(&repository, &Application::Repository::canWriteChanged, this, &CommitViewModel::canAmendChanged);
    connect(&repository.remotes(), &Application::RemotesModel::overviewChanged, this,
        &CommitViewModel::amendWarningChanged);
    connect(&repository.writer(), &Application::RepositoryWriter::lastWriteChanged, this, &CommitViewModel::written);
}

CommitViewModel::~CommitViewModel()
{
    // The commands are children of this object and are deleted by the QObject base after this
    // body, so they must leave the requery list here or it would keep dangling pointers. The
    // QPointer is null if the repository has already been destroyed.
    if (repository_)
        for (Application::RequeryTarget* command : { static_cast<Application::RequeryTarget*>(stageSelectedCommand_),
                 static_cast<Application::RequeryTarget*>(unstageSelectedCommand_),
                 static_cast<Application::RequeryTarget*>(commitCommand_) })
            repository_->requery().remove(command);
}

void CommitViewModel::setCommitMessage(const QString& message)
{
    if (commitMessage_ == message)
        return;
    // The co-authors and the hint are read once per change and kept: every keystroke passes here.
    QList<Domain::GitIdentity> coAuthors = Domain::CoAuthors::of(message);
    QString hint = Domain::CommitRequest::messageHint(message);
    commitMessage_ = message;
    // Both comparisons must come before the moves below, which overwrite the old values.
    const bool coAuthorsChanged = coAuthors != coAuthors_;
    const bool hintChanged = hint != messageHint_;
    coAuthors_ = std::move(coAuthors);
    messageHint_ = std::move(hint);
    // Message, co-authors and hint are all stored before the first signal, so a slot that reads
    // any of them gets values of the same text. Typing in the subject usually leaves the
    // co-authors equal, and then their rows are not reset.
    emit commitMessageChanged();
    if (coAuthorsChanged) {
        coAuthorRows_->setRows(identityRowsOf(coAuthors_));
        emit coAuthorListChanged();
    }
    if (hintChanged)
        emit messageHintChanged();
    commitCommand()->notifyCanExecuteChanged();
}

bool CommitViewModel::isAmending() const
{
    return amend_.isAmending();
}

void CommitViewModel::setIsAmending(bool amending)
{
    if (amending == amend_.isAmending())
        return;
    // Neither branch emits isAmendingChanged; that follows from the amend model's own signal
    // through amendingChanged().
    if (amending) {
        runUnattended(beginAmendAsync());
        return;
    }
    amend_.end();
}

QCoro::Task<> CommitViewModel::beginAmendAsync()
{
    // The view model can be destroyed while the read is awaited, so self is tested before any
    // member is touched. A result without a message leaves the editor as it is.
    const QPointer<CommitViewModel> self(this);
    QCoro::Task<std::optional<QString>> reading = amend_.beginAsync(commitMessage_);
    const std::optional<QString> message = co_await std::move(reading);
    if (self && message)
        self->setCommitMessage(*message);
}

CommitViewModel::Snapshot CommitViewModel::identities() const
{
    // The conditional yields a temporary shared pointer, which the const reference keeps alive to
    // the end of the function.
    const Snapshot& snapshot = repository_ ? repository_->snapshot() : Snapshot();
    if (!snapshot || !amend_.author())
        return snapshot;
    // The snapshot is shared and const, so the author is replaced in a copy. The committer stays
    // that of the snapshot, since amending here swaps only the author.
    auto withAuthor = std::make_shared<Domain::RepositorySnapshot>(*snapshot);
    withAuthor->author = amend_.author();
    return withAuthor;
}

QString CommitViewModel::authorText() const
{
    return Domain::CommitText::author(identities().get());
}

QString CommitViewModel::committerText() const
{
    return Domain::CommitText::committer(identities().get());
}

QString CommitViewModel::signingText() const
{
    const Snapshot& snapshot = repository_->snapshot();
    return Domain::CommitText::signing(snapshot ? snapshot->signing : Domain::CommitSigning::None);
}

QList<Domain::GitIdentity> CommitViewModel::coAuthorList() const
{
    return coAuthors_;
}

QStringList CommitViewModel::coAuthorTexts() const
{
    QStringList texts;
    for (const Domain::GitIdentity& person : coAuthorList())
        texts.append(person.display());
    return texts;
}

QString CommitViewModel::messageHint() const
{
    return messageHint_;
}

bool CommitViewModel::canAmend() const
{
    return amend_.canOffer();
}

QString CommitViewModel::amendWarning() const
{
    return isAmending() ? amend_.warning() : QString();
}

QString CommitViewModel::commitActionText() const
{
    return isAmending() ? QStringLiteral("Amend commit") : QStringLiteral("Commit staged");
}

QString CommitViewModel::commitTip() const
{
    return isAmending()
        ? QStringLiteral("Replace the last commit with this message and whatever is staged (Ctrl+Enter)")
        : QStringLiteral("Commit staged changes (Ctrl+Enter)");
}

QString CommitViewModel::unstageTip() const
{
    return Domain::ConflictScope::unstageTipFor(repository_->snapshot());
}

bool CommitViewModel::canCommit() const
{
    // The two modes have separate conditions. The amend branch checks for a snapshot, a commit
    // identity and a valid message, but asks nothing about staged files itself, while a plain
    // commit leaves the whole decision to the status model.
    if (!isAmending())
        return status_.canCommit(commitMessage_);
    const Snapshot& snapshot = repository_->snapshot();
    return amend_.canOffer() && snapshot && snapshot->hasCommitIdentity()
        && Domain::CommitRequest::isValidMessage(commitMessage_);
}

QCoro::Task<> CommitViewModel::commitAsync()
{
    // The local copy lives in the coroutine frame, so the text being committed stays the same even
    // if the user goes on typing during the wait.
    const QString message = commitMessage_;
    if (isAmending())
        co_await amend_.amendAsync(message);
    else
        co_await status_.commitAsync(message);
}

AsyncCommand* CommitViewModel::stageSelectedCommand()
{
    // Here and in unstageSelectedCommand, false selects the unstaged list and true the staged one.
    // The files are read when the command runs, not when it is created.
    if (!stageSelectedCommand_)
        stageSelectedCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> { co_await status_.stageAsync(selection_.selectedFiles(false)); },
            [this] { return status_.canStage() && !selection_.selectedRows(false).isEmpty(); },
            AsyncCommand::Overlap::Refused, this);
    return stageSelectedCommand_;
}

AsyncCommand* CommitViewModel::unstageSelectedCommand()
{
    if (!unstageSelectedCommand_)
        unstageSelectedCommand_ = new AsyncCommand(
            [this]() -> QCoro::Task<> { co_await status_.unstageAsync(selection_.selectedFiles(true)); },
            [this] { return repository_->canWrite() && !selection_.selectedRows(true).isEmpty(); },
            AsyncCommand::Overlap::Refused, this);
    return unstageSelectedCommand_;
}

AsyncCommand* CommitViewModel::commitCommand()
{
    if (!commitCommand_)
        commitCommand_ = new AsyncCommand(
            [this] { return commitAsync(); }, [this] { return canCommit(); }, AsyncCommand::Overlap::Refused, this);
    return commitCommand_;
}

RelayCommand* CommitViewModel::removeCoAuthorCommand()
{
    if (!removeCoAuthorCommand_)
        removeCoAuthorCommand_ = new RelayCommand(
            [this](const QVariant& parameter) {
                if (const std::optional<Domain::GitIdentity> person = identityOf(parameter))
                    setCommitMessage(Domain::CoAuthors::without(commitMessage_, *person));
            },
            [](const QVariant&) { return true; }, this);
    return removeCoAuthorCommand_;
}

void CommitViewModel::setStageActionText(const QString& text)
{
    if (stageActionText_ == text)
        return;
    stageActionText_ = text;
    emit stageActionTextChanged();
}

void CommitViewModel::setUnstageActionText(const QString& text)
{
    if (unstageActionText_ == text)
        return;
    unstageActionText_ = text;
    emit unstageActionTextChanged();
}

void CommitViewModel::selectionChanged()
{
    stageSelectedCommand()->notifyCanExecuteChanged();
    unstageSelectedCommand()->notifyCanExecuteChanged();
    commitCommand()->notifyCanExecuteChanged();
    // The wording follows the selection counts: with two unstaged rows and one staged row
    // selected, the texts come from stageAction(2) and unstageAction(1). The constructor starts
    // both at 0.
    setStageActionText(Domain::CommitText::stageAction(selection_.unstagedSelection()->count()));
    setUnstageActionText(Domain::CommitText::unstageAction(selection_.stagedSelection()->count()));
}

void CommitViewModel::identitiesChanged()
{
    emit authorTextChanged();
    emit committerTextChanged();
    emit signingTextChanged();
}

void CommitViewModel::amendingChanged()
{
    emit isAmendingChanged();
    emit amendWarningChanged();
    emit commitActionTextChanged();
    emit commitTipChanged();
    // Needed even though setCommitMessage also refreshes the command: that call returns early when
    // the text is unchanged, yet canCommit() has just switched to its other condition.
    commitCommand()->notifyCanExecuteChanged();
    // Leaving amend mode puts back the draft the amend model holds from before it.
    if (!amend_.isAmending())
        setCommitMessage(amend_.messageBeforeAmend());
}

void CommitViewModel::written()
{
    const std::optional<Application::WriteOutcome>& outcome = repository_->writer().lastWrite();
    if (!outcome)
        return;
    if (const std::optional<QString> committed = outcome->committedMessage()) {
        // If "Fix A" was committed and the editor meanwhile reads "Fix A and B", the texts differ
        // and the newer draft is kept.
        if (*committed == commitMessage_)
            setCommitMessage(QString());
        // An outcome that carries a committed message ends here, so a commit never reaches the
        // selection clearing below.
        return;
    }
    if (outcome->clearsSelection()) {
        selection_.clearMultiSelection();
        selection_.clear();
    }
}

} // namespace Orvo::ViewModels
