/*
 * Mirrors the catalog's local repositories as rows and carries out adding, initialising and
 * removing them. The model's itemsChanged signal leads to project, which rebuilds the row map and
 * the list and drops a selection that is no longer listed. Results of adding, initialising and
 * cloning meet in show, which selects the listed row, asks whether to initialise the folder, or
 * sets the addition message. Removal and initialisation first pass through a Confirmation, whose
 * action is the matching coroutine here. The coroutines that need this object or the catalog after
 * a wait hold guarded pointers and test them again.
 */
#include "ViewModels/Repositories/LocalRepositoriesViewModel.h"

#include "Domain/Views/CatalogText.h"

#include <utility>

namespace Orvo::ViewModels {

using Application::CatalogModel;
using Application::FolderPick;
using Application::LocalRepositoriesModel;
using Application::LocalRepository;
using Domain::CatalogAddition;
using Domain::CatalogAdditionOutcome;

LocalRepositoriesViewModel::LocalRepositoriesViewModel(CatalogState& state, CatalogModel& catalog, HostSource host,
    Application::Requery& requery, std::shared_ptr<Application::TimeProvider> clock, QObject* parent)
    : QObject(parent)
    , state_(state)
    , catalog_(&catalog)
    , host_(std::move(host))
    , requery_(&requery)
    , clock_(clock ? std::move(clock) : Application::TimeProvider::system())
    , localRows_(new LocalRepositoryList(this))
    , fold_(new Fold(this))
{
    // Neither question follows the open repository: both hold while the catalog is not busy.
    const auto notBusy = [this] { return catalog_ && !catalog_->isBusy(); };
    // Requesting a confirmation only raises the question; the removal itself is the first
    // callback. The question text copes with a null row by using an empty name.
    removal_ = new Confirmation<LocalRepositoryRow*>([this](LocalRepositoryRow* row) { return removeAsync(row); },
        [](LocalRepositoryRow* const& row) {
            return Domain::CatalogText::removalQuestion(row ? row->name() : QString());
        },
        notBusy, this);
    initialization_ = new Confirmation<QString>([this](QString path) { return initializeAsync(std::move(path)); },
        [](const QString& path) { return Domain::CatalogText::initializeQuestion(path); }, notBusy, this);

    LocalRepositoriesModel& model = catalog.local();
    connect(&model, &LocalRepositoriesModel::itemsChanged, this, &LocalRepositoriesViewModel::project);
    connect(&model, &LocalRepositoriesModel::checked, this, [this] {
        if (requery_)
            requery_->invalidate();
    });
    // A list read before the page existed shows at once.
    if (!model.items().isEmpty())
        project();
}

QString LocalRepositoriesViewModel::localCountText() const
{
    return QString::number(localRows_->count());
}

QString LocalRepositoriesViewModel::localHeaderText() const
{
    return Domain::CatalogText::localHeader(localRows_->count());
}

LocalRepositoryRow* LocalRepositoriesViewModel::rowOf(const LocalRepository* repository) const
{
    return rows_.value(repository, nullptr);
}

// Rows are matched to repositories by address, so a repository that stays keeps its row object,
// and with it the selection and whatever a view holds. With old rows A, B, C and new items C, A,
// D, the rows of C and A are reused, D gets a new one, and B is what remains in the old map.
void LocalRepositoriesViewModel::project()
{
    if (!catalog_)
        return;
    QHash<const LocalRepository*, LocalRepositoryRow*> rows;
    Rows ordered;
    for (LocalRepository* item : catalog_->local().items()) {
        // Taking the row out of the old map, rather than looking it up, is what leaves exactly the
        // departed rows behind.
        LocalRepositoryRow* row = rows_.take(item);
        if (row == nullptr)
            row = new LocalRepositoryRow(item, clock_, this);
        rows.insert(item, row);
        ordered.append(row);
    }
    // Rows whose repository left the list go with it, once the list has let them go; a view still holding one sees
    // it vanish.
    const QHash<const LocalRepository*, LocalRepositoryRow*> gone = std::exchange(rows_, std::move(rows));
    // The new map is already in place here, so code reacting to the list's signals gets current
    // answers from rowOf.
    setLocalRows(ordered);
    // Deletion is deferred to the event loop, so the departed rows are still valid objects while
    // the selection is checked below.
    for (LocalRepositoryRow* row : gone)
        row->deleteLater();
    if (state_.selectedLocal() && localRows_->indexOf(state_.selectedLocal()) < 0)
        state_.setSelectedLocal(nullptr);
    if (requery_)
        requery_->invalidate();
}

void LocalRepositoriesViewModel::setLocalRows(const Rows& rows)
{
    // Every rebuild is told to the page (an entry's name or path may have changed in place); the views hear of rows
    // that came, went or moved through the list's row signals, and of a row changed in place through its dataChanged.
    const bool different = localRows_->setRows(rows);
    emit rowsChanged();
    if (!different)
        return;
    // Both texts are computed from the row count, so a rebuild that leaves the rows as they were
    // does not announce them.
    emit localCountTextChanged();
    emit localHeaderTextChanged();
}

bool LocalRepositoriesViewModel::canAddRepository() const
{
    // The conditions are those of the shared state, so a picker opened by the clone dialog or a
    // running clone also holds back adding.
    return !state_.isChoosingFolder() && !state_.isBusy() && !state_.isCloning();
}

QCoro::Task<> LocalRepositoriesViewModel::addRepositoryAsync()
{
    // Runs may overlap: a second one finds the first one's picker open and stops here.
    if (!canAddRepository())
        co_return;
    IShellHost* host = host_ ? host_() : nullptr;
    if (host == nullptr)
        co_return;
    FolderPick::Picker picker = [host] { return host->pickFolderAsync(); };
    // The continuation carries a guarded pointer instead of this, because the view model may be
    // gone by the time the picker answers.
    CatalogState::AfterPick then = [self = QPointer<LocalRepositoriesViewModel>(this)](
                                       FolderPick pick) { return addPickedAsync(self, std::move(pick)); };
    QCoro::Task<> picking = state_.pickFolderAsync(std::move(picker), std::move(then));
    co_await std::move(picking);
}

QCoro::Task<> LocalRepositoriesViewModel::addPickedAsync(QPointer<LocalRepositoriesViewModel> self, FolderPick pick)
{
    if (!self || !self->catalog_)
        co_return;
    const QPointer<CatalogModel> catalog = self->catalog_;
    if (pick.failed) {
        catalog->setMessage(CatalogModel::addFailedText());
        co_return;
    }
    // A pick without a path and without a failure ends silently and leaves earlier messages in
    // place.
    if (!pick.path)
        co_return;
    const QString path = *pick.path;
    // Remembered before the addition runs, since that may replace the catalog's message. If the
    // message was "A", the addition sets "B" and show puts the same "B" into the addition message,
    // then "A" is restored; a catalog message that differs from the addition message is left
    // alone.
    const QString before = catalog->message();
    QCoro::Task<CatalogAddition> adding = catalog->addAsync(path);
    const CatalogAddition addition = co_await std::move(adding);
    if (!self)
        co_return;
    self->show(addition, path);
    // A folder that was not listed is answered in the list: the sentence under the details stays the selected
    // repository's.
    if (catalog && !self->additionMessage_.isEmpty() && catalog->message() == self->additionMessage_)
        catalog->setMessage(before);
}

// Returns the selected row, or null when the addition led to no listed repository or the
// repository has no row. The clone dialog also calls this with the result of a clone.
LocalRepositoryRow* LocalRepositoriesViewModel::show(const CatalogAddition& addition, const QString& path)
{
    if (addition.outcome == CatalogAdditionOutcome::NotRepository)
        initialization_->request(path);
    LocalRepository* listed = catalog_ ? catalog_->local().accept(addition) : nullptr;
    if (listed == nullptr) {
        // The reason replaces the one an earlier addition gave; the question to initialise the folder says why itself,
        // and a cancelled addition says nothing.
        const bool says = addition.outcome != CatalogAdditionOutcome::NotRepository
            && addition.outcome != CatalogAdditionOutcome::Canceled;
        setAdditionMessage(says
                ? Domain::CatalogText::addition(addition.outcome, CatalogModel::addFailedText(), QString())
                      .value_or(QString())
                : QString());
        return nullptr;
    }
    setAdditionMessage(QString());
    // The row comes from the map filled by project, so it is found only if the rows have been
    // rebuilt since the repository entered the model.
    LocalRepositoryRow* row = rowOf(listed);
    if (row == nullptr)
        return nullptr;
    // A question about initialising a folder that is still open from an earlier attempt is
    // withdrawn once a repository has been listed.
    initialization_->close();
    state_.setSelectedLocal(row);
    return row;
}

void LocalRepositoriesViewModel::setAdditionMessage(const QString& message)
{
    if (additionMessage_ == message)
        return;
    additionMessage_ = message;
    emit additionMessageChanged();
}

// A parameter that is empty or holds some other kind of object falls back to the selected local
// row. The remove command uses this for both its check and its action, so the two agree on the
// row.
LocalRepositoryRow* LocalRepositoriesViewModel::removalTarget(const QVariant& parameter) const
{
    LocalRepositoryRow* given = qobject_cast<LocalRepositoryRow*>(parameter.value<QObject*>());
    return given ? given : state_.selectedLocal();
}

void LocalRepositoriesViewModel::requestRemoveRepository(LocalRepositoryRow* row)
{
    LocalRepositoryRow* target = row ? row : state_.selectedLocal();
    if (target == nullptr)
        return;
    // The row in question becomes the selected one before the user is asked, so that selection and
    // question refer to the same repository.
    if (state_.selectedLocal() != target)
        state_.setSelectedLocal(target);
    removal_->request(target);
}

// Gives back the catalog's message when the attempt was cancelled or failed, and no text
// otherwise. The path is taken by value because show still needs it after the wait.
QCoro::Task<std::optional<QString>> LocalRepositoriesViewModel::initializeAsync(QString path)
{
    if (!catalog_)
        co_return std::nullopt;
    const QPointer<LocalRepositoriesViewModel> self(this);
    const QPointer<CatalogModel> catalog = catalog_;
    QCoro::Task<CatalogAddition> initializing = catalog->initializeAsync(path);
    const CatalogAddition addition = co_await std::move(initializing);
    if (!self || !catalog)
        co_return std::nullopt;
    if (addition.outcome == CatalogAdditionOutcome::Canceled || addition.outcome == CatalogAdditionOutcome::Failed)
        co_return catalog->message();
    // Other outcomes take the same way as a picked folder, so a new repository is listed and
    // selected and its question closed.
    show(addition, path);
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> LocalRepositoriesViewModel::removeAsync(LocalRepositoryRow* row)
{
    if (row == nullptr || !catalog_)
        co_return std::nullopt;
    // The selection is released before the removal starts, so the page does not keep pointing at a
    // repository that is being taken out.
    if (state_.selectedLocal() == row)
        state_.setSelectedLocal(nullptr);
    const QPointer<CatalogModel> catalog = catalog_;
    // The row's source is read before the wait and the row is not used afterwards: project may
    // schedule its deletion as soon as the repository leaves the list.
    QCoro::Task<> removing = catalog->removeAsync(row->source());
    co_await std::move(removing);
    co_return std::nullopt;
}

AsyncCommand* LocalRepositoriesViewModel::addRepositoryCommand()
{
    // Overlapping runs are allowed here, so the check at the start of addRepositoryAsync is what
    // stops a second run while a picker is open.
    if (!addRepositoryCommand_)
        addRepositoryCommand_ = new AsyncCommand([this] { return addRepositoryAsync(); },
            [this] { return canAddRepository(); }, AsyncCommand::Overlap::Allowed, this);
    return addRepositoryCommand_;
}

RelayCommand* LocalRepositoriesViewModel::requestRemoveRepositoryCommand()
{
    if (!requestRemoveRepositoryCommand_)
        requestRemoveRepositoryCommand_
            = new RelayCommand([this](const QVariant& parameter) { requestRemoveRepository(removalTarget(parameter)); },
                [this](const QVariant& parameter) { return removalTarget(parameter) != nullptr && !state_.isBusy(); },
                this);
    return requestRemoveRepositoryCommand_;
}

} // namespace Orvo::ViewModels
