/*
 * Works out the branch names to offer when publishing to a remote. index groups the branches by
 * remote, and forRemote turns one group into a list of choices. The map is a copy of the names, so
 * it has to be built again when the branches change.
 */
#include "Domain/Publish/PublishTargets.h"

#include <algorithm>

namespace Orvo::Domain::PublishTargets {

QMap<QString, QStringList> index(const QList<BranchInfo>& branches)
{
    QMap<QString, QStringList> result;
    for (const BranchInfo& branch : branches) {
        if (!branch.remote)
            continue;
        // The lookup creates the entry, so a remote whose branches have no name on it still
        // appears, with an empty list.
        QStringList& names = result[*branch.remote];
        if (branch.nameOnRemote && !names.contains(*branch.nameOnRemote))
            names.append(*branch.nameOnRemote);
    }
    for (QStringList& names : result) {
        std::stable_sort(names.begin(), names.end(),
            [](const QString& left, const QString& right) { return left.compare(right, Qt::CaseInsensitive) < 0; });
    }
    return result;
}

QList<PublishTarget> forRemote(
    const QMap<QString, QStringList>& index, const std::optional<QString>& remote, const std::optional<QString>& branch)
{
    if (!remote || !branch)
        return {};
    // A remote that is not in the map gives an empty list, so the branch is then the only choice
    // and counts as new.
    const QStringList names = index.value(*remote);
    // With the names dev and main, the branch main gives main, dev, neither of them new; the
    // branch fix gives fix as new, then dev, main.
    QList<PublishTarget> result { PublishTarget {
        .name = *branch, .remote = *remote, .isNew = !names.contains(*branch) } };
    for (const QString& name : names) {
        if (name != *branch)
            result.append(PublishTarget { .name = name, .remote = *remote, .isNew = false });
    }
    return result;
}

} // namespace Orvo::Domain::PublishTargets
