/*
 * Offers the branches of one remote as push targets and keeps the chosen row as an index, with -1
 * for none. An update rebuilds the rows from an index of the catalog's remote branches and finds
 * the earlier choice again by name, since its position may have moved. The display texts, warning
 * and summary are built on each read from the rows, remote and branch stored last.
 */
#include "ViewModels/Publish/PublishTargetList.h"

#include "Domain/Publish/PublishTargets.h"
#include "Domain/Views/Sync/PublishDialogText.h"

namespace Orvo::ViewModels {

PublishTargetList::PublishTargetList(QObject* parent)
    : QObject(parent)
{
}

QStringList PublishTargetList::displays() const
{
    QStringList texts;
    texts.reserve(items_.size());
    for (const Domain::PublishTarget& target : items_)
        texts.append(Domain::PublishDialogText::targetDisplay(target));
    return texts;
}

// Points into items_, so it must not be used after update replaces the rows.
const Domain::PublishTarget* PublishTargetList::selected() const
{
    return selected_ >= 0 && selected_ < items_.size() ? &items_.at(selected_) : nullptr;
}

void PublishTargetList::setSelectedIndex(int index)
{
    if (index < 0 || index >= items_.size())
        index = -1;
    if (index == selected_)
        return;
    selected_ = index;
    emit selectedChanged();
}

QString PublishTargetList::warning() const
{
    return Domain::PublishDialogText::targetWarning(selected(), branch_.value_or(QString()));
}

QString PublishTargetList::summary() const
{
    const QString branch = branch_ && !branch_->isEmpty() ? *branch_ : QStringLiteral("the current branch");
    const QString remote = remote_ && !remote_->isEmpty() ? *remote_ : QStringLiteral("the remote");
    const Domain::PublishTarget* target = selected();
    // Without a target the branch's own name is used: "main" and "origin" give "Orvo will push
    // main to origin/main and set it as the upstream."
    return QStringLiteral("Orvo will push ") + branch + QStringLiteral(" to ") + remote + u'/'
        + (target ? target->name : branch) + QStringLiteral(" and set it as the upstream.");
}

void PublishTargetList::update(
    const Domain::BranchCatalog& catalog, const std::optional<QString>& remote, const std::optional<QString>& branch)
{
    // The index depends on the catalog alone, so a change of remote or branch reuses it. Work is
    // skipped only when all three are unchanged.
    if (!catalog_ || !(*catalog_ == catalog)) {
        catalog_ = catalog;
        index_ = Domain::PublishTargets::index(catalog.remote());
    } else if (remote_ == remote && branch_ == branch) {
        return;
    }
    remote_ = remote;
    branch_ = branch;
    const std::optional<QString> chosen = selected() ? std::optional(selected()->name) : std::nullopt;
    QList<Domain::PublishTarget> items = Domain::PublishTargets::forRemote(index_, remote, branch);
    if (items != items_) {
        items_ = std::move(items);
        // The old position could name a different row in the new list, so it is dropped before
        // itemsChanged goes out.
        selected_ = -1;
        emit itemsChanged();
    }
    select(chosen);
    // Raised even if the row is the same, because the warning and summary also depend on the
    // remote and branch.
    emit selectedChanged();
}

// A missing or unknown name falls back to the first row; only an empty list leaves nothing
// selected.
void PublishTargetList::select(const std::optional<QString>& name)
{
    int index = items_.isEmpty() ? -1 : 0;
    if (name) {
        for (int at = 0; at < items_.size(); ++at) {
            if (items_.at(at).name == *name) {
                index = at;
                break;
            }
        }
    }
    setSelectedIndex(index);
}

} // namespace Orvo::ViewModels
