/*
 * Turns the unstaged selection into a set of discardable files and puts it to the user as a
 * question; the confirmation block runs the discard once that is accepted. The title and
 * description are read from the open question, and one signal announces both. The stash
 * alternative either explains why it cannot help or closes the question and runs the command given
 * to setOpenStash.
 */
#include "ViewModels/Status/DiscardViewModel.h"

#include "Domain/Status/DiscardSet.h"

namespace Orvo::ViewModels {

DiscardViewModel::DiscardViewModel(Application::Repository& repository, StatusSelection& selection, QObject* parent)
    : QObject(parent)
    , repository_(&repository)
    , selection_(selection)
    , confirmation_(new Confirmation<Domain::DiscardQuestion>(
          repository,
          [&repository](
              Domain::DiscardQuestion question) { return repository.status().discardAsync(question.set.paths()); },
          [](const Domain::DiscardQuestion& question) { return question.subtitle(); },
          QStringLiteral("The changes could not be discarded. Refresh and try again."), {}, this))
{
    connect(confirmation_, &ConfirmationBase::subjectChanged, this, &DiscardViewModel::questionChanged);
    // The getter creates the command here, so the destructor has a valid pointer to remove.
    repository.requery().add({ discardSelectedCommand() });
    connect(&selection_, &StatusSelection::changed, discardSelectedCommand(), &Command::notifyCanExecuteChanged);
}

DiscardViewModel::~DiscardViewModel()
{
    if (repository_)
        repository_->requery().remove(discardSelectedCommand_);
}

QString DiscardViewModel::title() const
{
    return confirmation_->subject() ? confirmation_->subject()->title() : QString();
}

QString DiscardViewModel::description() const
{
    return confirmation_->subject() ? confirmation_->subject()->description() : QString();
}

bool DiscardViewModel::canDiscardSelected() const
{
    return repository_ && repository_->status().canDiscard() && !selection_.selectedRows(false).isEmpty();
}

void DiscardViewModel::discardSelected()
{
    // Checked again because this method is public and can be called without going through the
    // command.
    if (!canDiscardSelected())
        return;
    Domain::DiscardSet set = Domain::DiscardSet::from(selection_.selectedFiles(false));
    // Selected rows alone are not enough: when none of their files can be discarded the set is
    // empty and no question opens.
    if (set.isEmpty())
        return;
    // The question owns its set, so changing the selection while it is open does not alter which
    // paths are discarded.
    confirmation_->request(Domain::DiscardQuestion { .set = std::move(set) });
}

void DiscardViewModel::stashInstead()
{
    const Application::Repository::Snapshot& snapshot = repository_ ? repository_->snapshot() : nullptr;
    // With a snapshot that counts no changed files, the question is not cancelled and shows the
    // explanation. Without a snapshot the stash path below is taken.
    if (snapshot && snapshot->changedFiles() == 0) {
        confirmation_->setMessage(onlySubmodules);
        return;
    }
    // The question is cancelled before the stash command runs, so the two are not open together.
    // openStash_ is a QPointer and reads as null once its command is destroyed.
    confirmation_->cancel();
    if (openStash_)
        openStash_->execute();
}

RelayCommand* DiscardViewModel::discardSelectedCommand()
{
    if (!discardSelectedCommand_)
        discardSelectedCommand_
            = new RelayCommand([this] { discardSelected(); }, [this] { return canDiscardSelected(); }, this);
    return discardSelectedCommand_;
}

RelayCommand* DiscardViewModel::stashInsteadOfDiscardCommand()
{
    if (!stashInsteadOfDiscardCommand_)
        stashInsteadOfDiscardCommand_ = new RelayCommand([this] { stashInstead(); }, {}, this);
    return stashInsteadOfDiscardCommand_;
}

} // namespace Orvo::ViewModels
