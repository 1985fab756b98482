#pragma once

#include <QString>

#include <chrono>

namespace Orvo::Domain::SyncOutcomeText {

// The sentences the remote synchronisation puts into its results.

// "The repository changed or has an unsupported state. Refresh and review before " + action + "."
QString stateUnsupported(const QString& action);
// "The push destination could not be read. " + reason + " Nothing was sent."
QString destinationUnreadable(const QString& reason);
// Two remotes whose remote-tracking branches mix.
QString overlappingNames(const QString& first, const QString& second);
// A transfer stopped by its own time limit rather than by the user.
const QString& serverSilent();
// The same for the silence limit that applied: "2 minutes", "20 seconds", "1 second".
QString serverSilent(std::chrono::milliseconds limit);
// A silence limit in words: whole minutes as minutes, otherwise whole seconds (milliseconds below one).
QString silence(std::chrono::milliseconds limit);
// A remote without a supported fetch mapping, or with too many.
const QString& mappingCount();
// The user stopped a synchronisation.
const QString& canceled();
// A synchronisation ended by an ordinary failure (git, the file system, the output) rather than by its own rules.
const QString& couldNotFinish();
// A write request that is not a synchronisation.
const QString& chooseRemote();
// The first progress line of a fetch, pull or push.
const QString& checkingTarget();
// The remote's configuration differs from the one the user reviewed.
const QString& configurationChanged();
// The account saved for the remote differs from the one the user reviewed.
const QString& accountSelectionChanged();
// No account store in this session.
const QString& accountSelectionUnavailable();
const QString& accountSelectionSaved();
// The current branch has no upstream on the remote to pull from or push to.
const QString& chooseUpstream();
// A force push would replace remote commits this branch never held.
const QString& remoteCommitsNeverHad();
// Some submodule is still not at its recorded commit after the update.
const QString& submodulesIncomplete();
const QString& submodulesUpdated();

} // namespace Orvo::Domain::SyncOutcomeText
