/*
 * Turns a reader's flat branch lists and a repository snapshot into a sorted, grouped catalog, and
 * narrows such a catalog by a search text. The create step picks out the current branch, assigns
 * remote branches to their remotes and sorts last. The filter step copies in sequence, so its
 * result keeps that order without sorting again. The lookups read the lists as they stand, so
 * "first" means first in the order that create gave them.
 */
#include "Domain/Branches/BranchCatalog.h"

#include "Domain/Branches/PullRequestPage.h"
#include "Domain/Common/RecordText.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

namespace Orvo::Domain {

namespace {

// The text with every UTF-16 code unit upper-cased on its own: ordinal comparison of these keys orders names
// ignoring case.
QString caseKey(const QString& text)
{
    // The buffer starts uninitialized, so the loop must write every unit. Mapping one unit to one
    // keeps the length: "ß" stays "ß" and does not grow to "SS".
    QString key(text.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(key.data());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = QChar::toUpper(text[i].unicode());
    return key;
}

// The branches in order of their names ignoring case; equal names keep their order.
QList<BranchInfo> sortedByName(const QList<BranchInfo>& branches)
{
    // Each key is built once, not at every comparison, and its index leads back to the branch.
    // "beta", "Alpha" gives ("BETA", 0), ("ALPHA", 1), which sorts to the indexes 1, 0.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(branches.size());
    for (qsizetype i = 0; i < branches.size(); ++i)
        keys.emplace_back(caseKey(branches[i].name), i);
    std::stable_sort(keys.begin(), keys.end(),
        [](const auto& left, const auto& right) { return QStringView(left.first) < QStringView(right.first); });
    QList<BranchInfo> sorted;
    sorted.reserve(branches.size());
    for (const auto& key : keys)
        sorted.append(branches[key.second]);
    return sorted;
}

bool nameContains(const BranchInfo& branch, QStringView text)
{
    return branch.name.contains(text, Qt::CaseInsensitive);
}

} // namespace

QList<BranchInfo> BranchCatalog::remote() const
{
    QList<BranchInfo> all;
    for (const RemoteBranchGroup& group : remoteGroups)
        all.append(group.branches);
    return all;
}

std::optional<BranchInfo> BranchCatalog::firstMatch() const
{
    // The local list leaves out the current branch, so the current one is offered only when
    // nothing else is there. An empty catalog gives no branch.
    if (!local.isEmpty())
        return local.first();
    for (const RemoteBranchGroup& group : remoteGroups) {
        if (!group.branches.isEmpty())
            return group.branches.first();
    }
    return current;
}

QStringList BranchCatalog::localNames() const
{
    QStringList names;
    // One place more than the local branches, for the current branch's name.
    names.reserve(local.size() + 1);
    if (current)
        names.append(current->name);
    for (const BranchInfo& branch : local)
        names.append(branch.name);
    return names;
}

const BranchCatalog& BranchCatalog::empty()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const BranchCatalog catalog;
    return catalog;
}

BranchCatalog BranchCatalog::create(const BranchSet& set, const RepositorySnapshot& snapshot)
{
    BranchCatalog catalog;
    // The reader's name wins over the snapshot's. With neither, no branch becomes current and all
    // of the set's local branches stay in the local list.
    const std::optional<QString> currentName = set.current ? set.current : snapshot.branch;

    const QList<BranchInfo> sorted = sortedByName(set.local);
    catalog.local.reserve(sorted.size());
    for (const BranchInfo& branch : sorted) {
        // The match is exact, including case, and only the first one is taken out. When no branch
        // has the name, the current branch stays absent.
        if (!catalog.current && currentName && branch.name == *currentName)
            catalog.current = branch;
        else
            catalog.local.append(branch);
    }

    // Groups in the order their remotes first appear.
    QHash<QString, qsizetype> groupOf;
    for (const BranchInfo& branch : set.remote) {
        // The remote must be settled before the key is read, because the key decides the group.
        BranchInfo placed = onItsRemote(branch, snapshot.remotes);
        const QString key = placed.remote.value_or(QString());
        auto found = groupOf.constFind(key);
        // The hash holds indexes, not pointers, since appending a group may move the others. With
        // remotes "origin" and "fork", the branches "origin/a", "fork/b", "origin/c" open group 0,
        // open group 1, then go back to group 0.
        if (found == groupOf.constEnd()) {
            found = groupOf.insert(key, catalog.remoteGroups.size());
            catalog.remoteGroups.append(RemoteBranchGroup { key, {} });
        }
        catalog.remoteGroups[*found].branches.append(std::move(placed));
    }
    for (RemoteBranchGroup& group : catalog.remoteGroups)
        group.branches = sortedByName(group.branches);
    // Comes after the filling, because moving the groups makes the indexes in the hash stale.
    std::stable_sort(catalog.remoteGroups.begin(), catalog.remoteGroups.end(),
        [](const RemoteBranchGroup& left, const RemoteBranchGroup& right) {
            // Both key strings live until the end of this expression, so the views on them are
            // valid for the comparison.
            return QStringView(caseKey(left.remote)) < QStringView(caseKey(right.remote));
        });

    catalog.truncated = set.truncated;
    catalog.remotes = snapshot.remotes;
    // Without a preferred remote, or with one on a host that is not recognized, the provider stays
    // absent.
    if (const std::optional<RepositoryRemote> preferred = snapshot.preferredRemote())
        catalog.requestProvider = PullRequestPage::providerOf(preferred->pushAddress);
    return catalog;
}

BranchCatalog BranchCatalog::filter(const BranchCatalog& catalog, QStringView text)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return catalog;

    BranchCatalog result;
    if (catalog.current && nameContains(*catalog.current, trimmed))
        result.current = catalog.current;
    for (const BranchInfo& branch : catalog.local) {
        if (nameContains(branch, trimmed))
            result.local.append(branch);
    }
    for (const RemoteBranchGroup& group : catalog.remoteGroups) {
        // Matches are collected first and the group is added only if it has some, so the result
        // has no empty groups.
        RemoteBranchGroup kept { group.remote, {} };
        for (const BranchInfo& branch : group.branches) {
            if (nameContains(branch, trimmed))
                kept.branches.append(branch);
        }
        if (!kept.branches.isEmpty())
            result.remoteGroups.append(std::move(kept));
    }
    result.truncated = catalog.truncated;
    return result;
}

BranchInfo BranchCatalog::onItsRemote(const BranchInfo& branch, const QList<RepositoryRemote>& remotes)
{
    const RepositoryRemote* best = nullptr;
    for (const RepositoryRemote& remote : remotes) {
        const QString& name = remote.name;
        // The length test asks for at least one character after the "/" and keeps the index below
        // in range. For "origin" the name needs 8 characters or more, so "origin/" alone does not
        // match.
        if (branch.name.size() <= name.size() + 1 || !branch.name.startsWith(name)
            || branch.name[name.size()] != QLatin1Char('/'))
            continue;
        // With remotes "team" and "team/fork", the branch "team/fork/x" belongs to "team/fork",
        // whichever is listed first.
        if (!best || name.size() > best->name.size())
            best = &remote;
    }
    if (!best)
        return branch;
    BranchInfo placed = branch;
    placed.remote = best->name;
    return placed;
}

QString BranchCatalog::toString() const
{
    QString provider = QStringLiteral("null");
    if (requestProvider)
        provider = accountProviderName(*requestProvider);
    return RecordText(QStringLiteral("BranchCatalog"))
        .add("Current", current)
        .add("Local", local)
        .add("RemoteGroups", remoteGroups)
        .add("Truncated", truncated)
        .add("Remotes", remotes)
        .add("RequestProvider", provider)
        .text();
}

} // namespace Orvo::Domain
