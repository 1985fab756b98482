/*
 * Keeps the sync panel's choice of remote and upstream branch, with the branch rows and the part
 * of them the search leaves visible. New data enters through show() or a selection made by
 * following(), and both pass through applyRows(), which filters the rows and selects the chosen
 * branch. User picks go through select() and setRemoteName(), which emit changed; applyRows()
 * holds that signal back while it runs.
 */
#include "ViewModels/Sync/SyncSelection.h"

#include "Domain/Views/Sync/SyncText.h"

#include <algorithm>

namespace Orvo::ViewModels {

const QString& SyncSelection::chooseRemote()
{
    static const QString text = QStringLiteral("Choose remote");
    return text;
}

const QString& SyncSelection::chooseBranch()
{
    static const QString text = QStringLiteral("Choose branch");
    return text;
}

std::unique_ptr<SyncSelection> SyncSelection::makeEmpty(QObject* parent)
{
    return std::make_unique<SyncSelection>(
        Domain::SyncTargetSelection::empty(), Domain::SyncBranchChoice::empty(), Rows(), QString(), parent);
}

// The initializers read target_ and choice_, since the parameters are moved from. The search is
// set first so that applyRows() filters with it.
SyncSelection::SyncSelection(Domain::SyncTargetSelection target, Domain::SyncBranchChoice choice, const Rows& rows,
    const QString& search, QObject* parent)
    : QObject(parent)
    , target_(std::move(target))
    , choice_(std::move(choice))
    , remoteName_(target_.remoteName())
    , remoteRows_(new ValueRowsOf<SyncRemoteRow>([](const SyncRemoteRow& row) { return row.name; }, this))
{
    setSearch(search);
    followRemotes();
    applyRows(rows, choice_.chosen);
}

SyncSelection::~SyncSelection() = default;

// Makes a new selection that keeps the search text. The rows are taken first, because the choice
// is moved away afterwards.
std::unique_ptr<SyncSelection> SyncSelection::following(
    Domain::SyncTargetSelection target, Domain::SyncBranchChoice choice, QObject* parent) const
{
    const Rows rows = rowsFor(choice);
    return std::make_unique<SyncSelection>(std::move(target), std::move(choice), rows, search_, parent);
}

void SyncSelection::show(Domain::SyncTargetSelection target, Domain::SyncBranchChoice choice)
{
    // Must run before choice_ is replaced, because rowsFor() compares the new list with the old
    // one.
    const Rows rows = rowsFor(choice);
    target_ = std::move(target);
    choice_ = std::move(choice);
    followRemotes();
    applyRows(rows, choice_.chosen);
}

// Sharing is tested by the list's storage, not its contents. The size test matters after
// setRemoteName(), which empties branches_ but leaves choice_: with 3 branches in the choice and 0
// rows, new rows are made.
SyncSelection::Rows SyncSelection::rowsFor(const Domain::SyncBranchChoice& choice) const
{
    // The very list this selection shows keeps its rows, and with them their chosen marks.
    if (choice.branches.isSharedWith(choice_.branches) && choice.branches.size() == branches_.size())
        return branches_;
    Rows rows;
    rows.reserve(choice.branches.size());
    for (const Domain::SyncBranch& branch : choice.branches)
        rows.append(std::make_shared<SyncBranchRow>(branch));
    return rows;
}

void SyncSelection::setRemoteName(const QString& name)
{
    if (remoteName_ && *remoteName_ == name)
        return;
    remoteName_ = name;
    target_ = Domain::SyncTargetSelection(target_.snapshot(), name);
    followRemotes();
    // The old remote's branches no longer apply, so the rows and the selected branch go.
    // applyRows() does not emit changed, hence the single emit below.
    applyRows(Rows(), std::nullopt);
    emit changed();
    emit remoteNameChanged();
}

void SyncSelection::followRemotes()
{
    QList<SyncRemoteRow> rows;
    for (const QString& name : target_.remoteNames())
        rows.append(SyncRemoteRow { .name = name, .isChosen = remoteName_ && *remoteName_ == name });
    remoteRows_->setRows(rows);
}

QString SyncSelection::remoteLabel() const
{
    return remoteName_ ? *remoteName_ : chooseRemote();
}

QList<QObject*> SyncSelection::branchObjects() const
{
    QList<QObject*> objects;
    objects.reserve(branches_.size());
    for (const Row& row : branches_)
        objects.append(row.get());
    return objects;
}

QList<QObject*> SyncSelection::visibleObjects() const
{
    QList<QObject*> objects;
    objects.reserve(visible_.size());
    for (const Row& row : visible_)
        objects.append(row.get());
    return objects;
}

QVariantList SyncSelection::branchValues() const
{
    QVariantList values;
    values.reserve(branches_.size());
    for (const Row& row : branches_)
        values.append(QVariant::fromValue<QObject*>(row.get()));
    return values;
}

QVariantList SyncSelection::visibleValues() const
{
    QVariantList values;
    values.reserve(visible_.size());
    for (const Row& row : visible_)
        values.append(QVariant::fromValue<QObject*>(row.get()));
    return values;
}

void SyncSelection::setSelectedBranch(SyncBranchRow* row)
{
    if (!row) {
        select(nullptr);
        return;
    }
    // Finds the shared pointer that already owns the row; a row that is not in this selection is
    // ignored.
    const auto found
        = std::find_if(branches_.cbegin(), branches_.cend(), [row](const Row& each) { return each.get() == row; });
    if (found != branches_.cend())
        select(*found);
}

QString SyncSelection::branchLabel() const
{
    if (!selected_ || selected_->label().isNull())
        return chooseBranch();
    return Domain::SyncText::branchLabel(selected_->branch());
}

void SyncSelection::setSearch(const QString& search)
{
    // Qt treats a null and an empty string as equal, so without the null test a first empty search
    // would return here and leave search_ null.
    if (search_ == search && !search_.isNull())
        return;
    search_ = search.isNull() ? QStringLiteral("") : search;
    setVisible(filtered());
    emit searchChanged();
}

// Replaces the rows before filtering, which reads them. The chosen branch is sought among all
// rows, not just the visible ones, so a search that hides it does not deselect it; with no match,
// nothing is selected.
void SyncSelection::applyRows(const Rows& rows, const std::optional<Domain::SyncBranch>& chosen)
{
    applying_ = true;
    setBranches(rows);
    setVisible(filtered());
    Row match;
    if (chosen) {
        const auto found = std::find_if(
            branches_.cbegin(), branches_.cend(), [&chosen](const Row& row) { return row->branch() == *chosen; });
        if (found != branches_.cend())
            match = *found;
    }
    select(match);
    applying_ = false;
}

void SyncSelection::setBranches(const Rows& rows)
{
    // Compares row pointers, so newly made rows count as a change even when their branches are
    // equal.
    if (rows == branches_)
        return;
    branches_ = rows;
    emit branchesChanged();
}

void SyncSelection::setVisible(const Rows& rows)
{
    if (rows == visible_)
        return;
    visible_ = rows;
    emit visibleChanged();
}

SyncSelection::Rows SyncSelection::filtered() const
{
    Rows rows;
    for (const Row& row : branches_)
        if (Domain::SyncText::matches(row->branch(), search_))
            rows.append(row);
    return rows;
}

// Moves the chosen mark from the old row to the new one before any signal of this selection. The
// old row may already have left branches_; selected_ still keeps it alive here.
void SyncSelection::select(const Row& row)
{
    if (row == selected_)
        return;
    if (selected_)
        selected_->setIsChosen(false);
    selected_ = row;
    if (selected_)
        selected_->setIsChosen(true);
    // Only a pick from outside applyRows() counts as a change of the choice; selectedBranchChanged
    // is sent either way.
    if (!applying_)
        emit changed();
    emit selectedBranchChanged();
}

} // namespace Orvo::ViewModels
