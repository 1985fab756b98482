/*
 * Carries a proved change on the remote over to the local remote-tracking ref by running git's
 * update-ref. Both recorders ask followsWrites first and leave without starting git when the
 * addresses differ.
 */
#include "Infrastructure/Git/Sync/RemoteTracking.h"

#include "Infrastructure/Git/State/HeadReader.h"

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

bool RemoteTracking::followsWrites(const RemoteConfiguration& configuration)
{
    return configuration.effectiveFetch == configuration.effectivePush;
}

void RemoteTracking::recordArrival(const PresetGitRunner& runner, const QString& root, const QString& commonDirectory,
    const RemoteConfiguration& configuration, const QString& trackingRef, const QString& newId,
    const std::optional<QString>& oldId, const Domain::CancellationToken& token)
{
    if (!followsWrites(configuration) || HeadReader::looseIdFromFiles(commonDirectory, trackingRef) == newId)
        return;
    QStringList arguments { u"update-ref"_s, trackingRef, newId };
    // With an old id git moves the ref only from that value; without one it overwrites whatever
    // the ref holds.
    if (oldId)
        arguments.append(*oldId);
    runner.run(root, arguments, token, { .allowedExit = AllowedExit::any });
}

void RemoteTracking::recordDeletion(const PresetGitRunner& runner, const QString& root,
    const RemoteConfiguration& configuration, const QString& trackingRef, const Domain::CancellationToken& token)
{
    if (!followsWrites(configuration))
        return;
    // No old id goes along, so the ref is deleted whatever it points at.
    runner.run(root, { u"update-ref"_s, u"-d"_s, trackingRef }, token, { .allowedExit = AllowedExit::any });
}

} // namespace Orvo::Infrastructure
