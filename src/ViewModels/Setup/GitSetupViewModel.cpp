/*
 * Turns the finding of the application's git setup into a prompt that opens and closes by itself,
 * and passes the user's choice of program back to that setup. A changed finding runs show(), which
 * derives the open state and announces the text; text() reads the finding afresh, so no copy can
 * go stale. The commands are made on first request, with the view model as their parent.
 */
#include "ViewModels/Setup/GitSetupViewModel.h"

#include "Domain/Views/GitSetupText.h"

namespace Orvo::ViewModels {

GitSetupViewModel::GitSetupViewModel(Application::GitSetup& setup, QObject* parent)
    : QObject(parent)
    , setup_(&setup)
{
    connect(&setup, &Application::GitSetup::findingChanged, this, &GitSetupViewModel::show);
}

QString GitSetupViewModel::text() const
{
    return setup_ ? Domain::GitSetupText::problem(setup_->finding()) : QString();
}

void GitSetupViewModel::show()
{
    setIsOpen(setup_ && setup_->finding().problem != Domain::GitProblem::None);
    // Sent even when the prompt was already open, because one problem can replace another without
    // isOpen changing.
    emit textChanged();
}

void GitSetupViewModel::setIsOpen(bool open)
{
    if (isOpen_ == open)
        return;
    isOpen_ = open;
    emit isOpenChanged();
}

QCoro::Task<bool> GitSetupViewModel::startAsync(Domain::CancellationToken token)
{
    if (!setup_)
        co_return false;
    // The setup outlives this view model's callers only as long as the composition keeps it.
    const QPointer<Application::GitSetup> setup = setup_;
    QCoro::Task<bool> starting = setup->startAsync(std::move(token));
    co_return co_await std::move(starting);
}

void GitSetupViewModel::installGit()
{
    if (IShellHost* window = host())
        window->openBrowser(Domain::GitSetupText::downloadPage().toString());
}

QCoro::Task<> GitSetupViewModel::chooseGitAsync()
{
    IShellHost* window = host();
    if (!window)
        co_return;
    const QPointer<GitSetupViewModel> self(this);
    QCoro::Task<std::optional<QString>> picking = window->pickGitAsync();
    const std::optional<QString> path = co_await std::move(picking);
    // No path means nothing was picked. The order matters: self is tested before setup_, as setup_
    // must not be read once the view model was destroyed during the pick.
    if (!path || !self || !setup_)
        co_return;
    // The new finding opens or closes the prompt through show().
    const QPointer<Application::GitSetup> setup = setup_;
    QCoro::Task<Domain::GitFinding> choosing = setup->chooseAsync(*path, {});
    co_await std::move(choosing);
}

void GitSetupViewModel::close()
{
    // Only the flag changes, not the finding, so the next findingChanged that still names a
    // problem opens the prompt again.
    setIsOpen(false);
    emit dismissed();
}

RelayCommand* GitSetupViewModel::installGitCommand()
{
    if (!installGitCommand_)
        installGitCommand_ = new RelayCommand([this] { installGit(); }, {}, this);
    return installGitCommand_;
}

AsyncCommand* GitSetupViewModel::chooseGitCommand()
{
    if (!chooseGitCommand_)
        chooseGitCommand_
            = new AsyncCommand([this] { return chooseGitAsync(); }, {}, AsyncCommand::Overlap::Refused, this);
    return chooseGitCommand_;
}

RelayCommand* GitSetupViewModel::closeCommand()
{
    if (!closeCommand_)
        closeCommand_ = new RelayCommand([this] { close(); }, {}, this);
    return closeCommand_;
}

} // namespace Orvo::ViewModels
