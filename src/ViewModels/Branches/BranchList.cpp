/*
 * Turns a branch catalog into the rows a picker shows. of() builds one row per ref into a map, and
 * the constructor arranges pointers from that map in the order of the catalog. filter() narrows
 * the catalog but hands on the same map, so a row pointer stays the same from one filtered list to
 * the next. Nothing changes after construction, and a changed catalog needs a new list from of().
 */
#include "ViewModels/Branches/BranchList.h"

#include "Domain/Views/BranchText.h"

namespace Orvo::ViewModels {

QString BranchRow::requestLabel() const
{
    return Domain::BranchText::createRequest(requestProvider);
}

QString BranchRow::requestIcon() const
{
    // Anything but GitLab gets the GitHub icon, including a row with no provider.
    return requestProvider == Domain::AccountProvider::GitLab ? QStringLiteral("gitlab") : QStringLiteral("github");
}

QString BranchRow::mergeTip() const
{
    return Domain::BranchText::mergeTip(branch);
}

QString BranchRow::deleteTitle() const
{
    return Domain::BranchText::deleteTitle(branch);
}

QString BranchRow::deleteSubtitle() const
{
    return Domain::BranchText::deleteSubtitle(branch);
}

QString BranchRow::deleteText() const
{
    return Domain::BranchText::deleteText(branch);
}

QString BranchRow::tooltip() const
{
    return Domain::BranchText::tooltip(branch);
}

// The map must already hold a row for each branch of the catalog, since a ref it lacks would put a
// null pointer into the lists. It may hold more, as it does for a filtered list.
BranchList::BranchList(Token, Domain::BranchCatalog catalog, std::shared_ptr<const RowMap> rows)
    : catalog_(std::move(catalog))
    , rows_(std::move(rows))
{
    if (catalog_.current)
        current_ = rowOf(*catalog_.current);
    local_.reserve(catalog_.local.size());
    for (const Domain::BranchInfo& branch : catalog_.local)
        local_.append(rowOf(branch));
    remoteGroups_.reserve(catalog_.remoteGroups.size());
    for (const Domain::RemoteBranchGroup& group : catalog_.remoteGroups) {
        BranchGroup shown { .remote = group.remote, .rows = {} };
        shown.rows.reserve(group.branches.size());
        for (const Domain::BranchInfo& branch : group.branches)
            shown.rows.append(rowOf(branch));
        remoteGroups_.append(std::move(shown));
    }
}

BranchList::Pointer BranchList::of(const Domain::BranchCatalog& catalog)
{
    auto rows = std::make_shared<RowMap>();
    rows->reserve(catalog.local.size() + catalog.remote().size() + 1);
    auto add = [&catalog, &rows](const Domain::BranchInfo& branch, bool isCurrent) {
        BranchRow row { .branch = branch, .isCurrent = isCurrent, .request = {}, .requestProvider = {} };
        row.request = Domain::PullRequestPage::forBranch(branch, catalog.remotes);
        // Set after the request, since the page's own provider comes first and the catalog's only
        // fills in when there is no page.
        row.requestProvider = row.request ? std::optional(row.request->provider) : catalog.requestProvider;
        // The ref is the key, and insert() replaces: if a ref came up twice, the row added last
        // would stay.
        rows->insert(branch.ref, std::make_shared<const BranchRow>(std::move(row)));
    };
    if (catalog.current)
        add(*catalog.current, true);
    for (const Domain::BranchInfo& branch : catalog.local)
        add(branch, false);
    for (const Domain::RemoteBranchGroup& group : catalog.remoteGroups)
        for (const Domain::BranchInfo& branch : group.branches)
            add(branch, false);
    return std::make_shared<const BranchList>(Token {}, catalog, std::move(rows));
}

const BranchList::Pointer& BranchList::empty()
{
    static const Pointer list = of(Domain::BranchCatalog::empty());
    return list;
}

namespace {

// The filter only leaves branches out, so a filtered catalog with as many branches in each list is the same catalog:
// this compares the counts and the fields the filter sets, not every branch.
bool keepsEverything(const Domain::BranchCatalog& filtered, const Domain::BranchCatalog& catalog)
{
    // The group counts must be compared before the loop below, which reads both lists at the same
    // index.
    if (filtered.current.has_value() != catalog.current.has_value() || filtered.local.size() != catalog.local.size()
        || filtered.remoteGroups.size() != catalog.remoteGroups.size() || filtered.truncated != catalog.truncated
        || filtered.requestProvider != catalog.requestProvider || filtered.remotes != catalog.remotes)
        return false;
    for (qsizetype group = 0; group < catalog.remoteGroups.size(); ++group)
        if (filtered.remoteGroups.at(group).branches.size() != catalog.remoteGroups.at(group).branches.size())
            return false;
    return true;
}

} // namespace

// Starts from this list's own catalog, so filtering a filtered list can only narrow it further.
// When the user deletes typed text, filter the full list from of() again.
BranchList::Pointer BranchList::filter(QStringView text) const
{
    Domain::BranchCatalog filtered = Domain::BranchCatalog::filter(catalog_, text);
    // Returning this object lets a caller see by pointer that nothing was left out.
    // shared_from_this() needs the list to be owned by a shared_ptr, which of() and filter() see
    // to with make_shared.
    if (keepsEverything(filtered, catalog_))
        return shared_from_this();
    return std::make_shared<const BranchList>(Token {}, std::move(filtered), rows_);
}

BranchRowPointer BranchList::firstMatch() const
{
    const std::optional<Domain::BranchInfo> first = catalog_.firstMatch();
    // The match is found in the filtered catalog and then looked up by ref, so the result is the
    // same object as in the lists.
    return first ? rowOf(*first) : nullptr;
}

QList<BranchRowPointer> BranchList::allRows() const
{
    QList<BranchRowPointer> all;
    if (current_)
        all.append(current_);
    all.append(local_);
    for (const BranchGroup& group : remoteGroups_)
        all.append(group.rows);
    return all;
}

BranchRowPointer BranchList::rowOf(const Domain::BranchInfo& branch) const
{
    // value() gives a null pointer for an unknown ref.
    return rows_->value(branch.ref);
}

} // namespace Orvo::ViewModels
