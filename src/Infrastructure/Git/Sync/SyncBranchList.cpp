/*
 * Turns remote-tracking ref lines into sync branches by running the fetch mappings backwards, and
 * runs them forwards to build entries for refs that were not fetched. Both kinds share one list,
 * while the table of object ids is filled from fetched lines alone; that difference is how the
 * guidance text tells a comparable upstream from one that is not available locally. Fetched lines
 * have to be added first, because the check for a missing branch looks only at what is listed so
 * far.
 */
#include "Infrastructure/Git/Sync/SyncBranchList.h"

#include "Domain/Views/Sync/SyncText.h"
#include "Infrastructure/Git/Branches/RemoteRefParser.h"

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

using Domain::RemoteRefspecMapping;
using Domain::SyncBranch;

SyncBranchList::SyncBranchList(QList<RemoteRefspecMapping> mappings)
    : mappings_(std::move(mappings))
{
}

void SyncBranchList::addFetched(const QString& line)
{
    const RemoteRefRecord record = RemoteRefParser::parse(line);
    if (record.isSymbolic)
        return;
    for (const RemoteRefspecMapping& mapping : mappings_) {
        const std::optional<QString> source
            = RemoteRefspecMapping::map(record.refName, mapping.destination, mapping.source);
        if (!source)
            continue;
        branches_.append(SyncBranch { .sourceRef = *source, .trackingRef = record.refName, .isNew = false });
        heads_.insert(record.refName, record.objectId);
        return;
    }
}

std::optional<SyncBranch> SyncBranchList::missingBranch(const std::optional<QString>& ref, bool isNew) const
{
    if (!ref)
        return std::nullopt;
    const bool listed = std::any_of(
        branches_.cbegin(), branches_.cend(), [&ref](const SyncBranch& branch) { return branch.sourceRef == *ref; });
    if (listed)
        return std::nullopt;
    for (const RemoteRefspecMapping& mapping : mappings_) {
        if (const std::optional<QString> tracking
            = RemoteRefspecMapping::map(*ref, mapping.source, mapping.destination))
            return SyncBranch { .sourceRef = *ref, .trackingRef = tracking, .isNew = isNew };
    }
    return std::nullopt;
}

void SyncBranchList::append(const SyncBranch& branch)
{
    branches_.append(branch);
}

std::optional<SyncBranch> SyncBranchList::choose(const std::optional<QString>& ref) const
{
    // A given ref that is not listed yields nothing; it does not fall back to the new branch.
    const auto found = std::find_if(branches_.cbegin(), branches_.cend(),
        [&ref](const SyncBranch& branch) { return ref ? branch.sourceRef == *ref : branch.isNew; });
    if (found == branches_.cend())
        return std::nullopt;
    return *found;
}

QList<SyncBranch> SyncBranchList::visible(const std::optional<SyncBranch>& chosen) const
{
    const qsizetype shown = std::min<qsizetype>(branches_.size(), maximumShown);
    // Each display name is built once here instead of at every comparison. The pointers refer into
    // branches_, which must not change until the result is copied out.
    std::vector<std::pair<QString, const SyncBranch*>> keyed;
    keyed.reserve(static_cast<std::size_t>(shown) + 1);
    for (qsizetype index = 0; index < shown; ++index)
        keyed.emplace_back(branches_[index].display(), &branches_[index]);
    if (chosen) {
        const qsizetype position = branches_.indexOf(*chosen);
        // A chosen branch that is not in the list has position -1 and adds nothing. Index 4,999 is
        // already among the first 5,000, while index 5,000 is added as one extra entry.
        if (position >= maximumShown)
            keyed.emplace_back(branches_[position].display(), &branches_[position]);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& left, const auto& right) {
        if (left.second->isNew != right.second->isNew)
            return left.second->isNew;
        return left.first < right.first;
    });
    QList<SyncBranch> result;
    result.reserve(static_cast<qsizetype>(keyed.size()));
    for (const auto& entry : keyed)
        result.append(*entry.second);
    return result;
}

QString SyncBranchList::message(const Domain::SyncRemote& remote, const std::optional<SyncBranch>& chosen) const
{
    // The order of these checks sets the priority: a limitation of the remote hides every other
    // hint, and an overlong list is reported even when a branch is chosen.
    if (!remote.limitation.isEmpty())
        return remote.limitation;
    // Appended branches count too, so 5,000 fetched ones plus one new branch exceed the limit.
    if (branches_.size() > maximumShown)
        return Domain::SyncText::tooManyBranches();
    if (!chosen)
        return chooseUpstream();
    if (chosen->isNew)
        return notOnRemote(chosen->display(), remote.name);
    if (chosen->trackingRef && heads_.contains(*chosen->trackingRef))
        return comparesFetched();
    return upstreamNotFetched();
}

std::optional<QString> SyncBranchList::head(const std::optional<QString>& trackingRef) const
{
    if (!trackingRef)
        return std::nullopt;
    const auto found = heads_.constFind(*trackingRef);
    if (found == heads_.cend())
        return std::nullopt;
    return *found;
}

QString SyncBranchList::notOnRemote(const QString& display, const QString& remote)
{
    return display + u" is not on "_s + remote + u" yet. Push creates it and sets it as the upstream."_s;
}

const QString& SyncBranchList::comparesFetched()
{
    static const QString text = u"Ahead/behind compares your branch with its local fetched reference."_s;
    return text;
}

const QString& SyncBranchList::upstreamNotFetched()
{
    static const QString text = u"Upstream is not available locally. Fetch to compare commits."_s;
    return text;
}

const QString& SyncBranchList::chooseUpstream()
{
    static const QString text = u"Choose an upstream branch. Fetch first if it is not listed."_s;
    return text;
}

} // namespace Orvo::Infrastructure
