#pragma once

#include "Domain/Threading/CancellationToken.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

// Did a rewrite of the upstream (a force push) drop commits that this branch still holds? Asked of the
// remote-tracking ref's reflog: commits the branch is ahead by that were once part of the upstream, and that the
// upstream no longer has, would come back with a merge.
class UpstreamHistory {
public:
    UpstreamHistory() = delete;

    // Reflog entries read at most.
    static constexpr int reflogLimit = 1000;

    // Called only when the head is ahead of the upstream tip by at least one commit: true when fewer than `ahead`
    // commits of the head are in none of the tracking ref's former values. Those values are read from the reflog's
    // file in the common git directory, when one is given and holds a reflog as git writes it (formerFromFile),
    // and asked of git otherwise. Throws FormatException when an id is not an object id or the count is not a
    // number; git failures propagate.
    static bool dropped(const PresetGitRunner& runner, const QString& root,
        const std::optional<QString>& commonDirectory, const QString& head, const QString& trackingRef,
        const QString& upstreamTip, int ahead, const Domain::CancellationToken& token);

    // The ref's former values as git lists them for the reflog limit: the new value of each of the newest entries,
    // newest first, then the value before the oldest of them ("<ref>@{<count>}") when the reflog records one.
    // Nothing when git is to be asked: refs kept in a reftable, no reflog file or an empty one, one larger than
    // 16 MiB, or a line that is not an entry as git writes it (two object ids, a new value, the identity, time and
    // zone).
    static std::optional<QStringList> formerFromFile(
        const QString& commonDirectory, const QString& trackingRef, const Domain::CancellationToken& token);
    // The same from the bytes of a reflog file: nothing for an empty one or a line of another shape.
    static std::optional<QStringList> formerFromBytes(QByteArrayView bytes);
};

} // namespace Orvo::Infrastructure
