/*
 * Drives a dialog over one RepositoryDetailsModel: opening raises a flag and reloads the details,
 * closing lowers it and clears them. The model keeps the overview, while this class holds the open
 * flag, the two callbacks and the commands. Each command is created on first use with the view
 * model as its parent, and its getter returns that same object from then on, as the CONSTANT
 * properties require.
 */
#include "ViewModels/Details/RepositoryDetailsViewModel.h"

#include "Application/Live/Repository.h"
#include "ViewModels/Details/OverviewRows.h"

#include <QPointer>

namespace Orvo::ViewModels {

RepositoryDetailsViewModel::RepositoryDetailsViewModel(Application::RepositoryDetailsModel& model, QObject* parent)
    : QObject(parent)
    , model_(model)
{
    connect(&model, &Application::RepositoryDetailsModel::overviewChanged, this,
        &RepositoryDetailsViewModel::overviewChanged);
}

QVariant RepositoryDetailsViewModel::overviewValue() const
{
    // overview() returns by value, so one copy is taken for both the test and the dereference.
    const std::optional<Domain::RepositoryOverview> shown = overview();
    return shown ? QVariant::fromValue(OverviewRow { .overview = *shown }) : QVariant();
}

void RepositoryDetailsViewModel::setIsOpen(bool open)
{
    // Opening a dialog that is already open emits nothing here, yet openAsync() still reloads the
    // details.
    if (isOpen_ == open)
        return;
    isOpen_ = open;
    emit isOpenChanged();
}

QCoro::Task<> RepositoryDetailsViewModel::openAsync()
{
    // The flag goes up before the read starts, so the dialog does not wait for the details to
    // appear.
    setIsOpen(true);
    QCoro::Task<> reading = model_.details().reloadAsync();
    co_await std::move(reading);
}

void RepositoryDetailsViewModel::close()
{
    setIsOpen(false);
    model_.details().clear();
}

QString RepositoryDetailsViewModel::root() const
{
    const Application::Repository::Snapshot& snapshot = model_.repository().snapshot();
    // Without a snapshot the root is empty, which the reveal and copy commands treat as nothing to
    // do.
    return snapshot ? snapshot->root : QString();
}

void RepositoryDetailsViewModel::showPerson(const QVariant& person)
{
    // The exact metatype is tested instead of a conversion, so a variant of another type leaves
    // the address empty: the number 12 is ignored, not searched for as "12".
    QString email;
    if (person.metaType() == QMetaType::fromType<PersonRow>())
        email = person.value<PersonRow>().email();
    else if (person.metaType() == QMetaType::fromType<Domain::ContributorRow>())
        email = person.value<Domain::ContributorRow>().identity.email;
    else if (person.metaType() == QMetaType::fromType<QString>())
        email = person.toString();
    if (email.isEmpty())
        return;
    // Closing clears the model's details, but email is a separate string, so the search still has
    // its text.
    close();
    if (searchPerson_)
        searchPerson_(email);
}

AsyncCommand* RepositoryDetailsViewModel::openCommand()
{
    if (!openCommand_)
        openCommand_ = new AsyncCommand([this] { return openAsync(); }, {}, AsyncCommand::Overlap::Allowed, this);
    return openCommand_;
}

RelayCommand* RepositoryDetailsViewModel::closeCommand()
{
    if (!closeCommand_)
        closeCommand_ = new RelayCommand([this] { close(); }, {}, this);
    return closeCommand_;
}

RelayCommand* RepositoryDetailsViewModel::revealCommand()
{
    if (!revealCommand_)
        revealCommand_ = new RelayCommand(
            [this] {
                // The host is asked for at each run, so a source set after the command was created
                // still counts.
                IShellHost* const host = hostSource_ ? hostSource_() : nullptr;
                const QString folder = root();
                if (host && !folder.isEmpty())
                    host->reveal(folder);
            },
            {}, this);
    return revealCommand_;
}

RelayCommand* RepositoryDetailsViewModel::copyPathCommand()
{
    if (!copyPathCommand_)
        copyPathCommand_ = new RelayCommand(
            [this] {
                IShellHost* const host = hostSource_ ? hostSource_() : nullptr;
                const QString folder = root();
                if (host && !folder.isEmpty())
                    host->copyText(folder);
            },
            {}, this);
    return copyPathCommand_;
}

RelayCommand* RepositoryDetailsViewModel::showPersonCommand()
{
    if (!showPersonCommand_)
        showPersonCommand_ = new RelayCommand([this](const QVariant& person) { showPerson(person); }, {}, this);
    return showPersonCommand_;
}

} // namespace Orvo::ViewModels
