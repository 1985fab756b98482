#pragma once

#include <QString>
#include <QStringList>

// The results of the stash writer and the refusal of a stash message.
namespace Orvo::Domain::StashOutcomeText {

// "Stashed the changes as stash@{0}.", and that untracked files stayed when they were not included.
QString stashed(bool untrackedIncluded);
// Git removed untracked files that are not in the stash it made (files created while it ran); paths as shown.
QString untrackedNotStashed(const QStringList& paths);
QString applied(const QString& reference);
QString appliedWithConflicts(const QString& reference);
// The id is shown shortened to 8 characters.
QString dropped(const QString& reference, const QString& commitId);
// The stash writer's own sentences: a push, apply or drop that git did not finish or that the fresh read could not
// prove, an entry gone from the list, and a drop that hit another entry.
const QString& pushNotConfirmed();
const QString& stashedButStopped();
// The same when git ended with an error of its own, nobody having stopped it.
const QString& stashedButFailed();
const QString& noNewStash();
const QString& onlyUntrackedChanges();
const QString& stashGone();
const QString& dropNotConfirmed();
const QString& droppedAnotherPutBack();
const QString& applyNotVerified();

// The refusal of a stash message that is too long, holds control characters or starts with '-'.
const QString& messageRule();

} // namespace Orvo::Domain::StashOutcomeText
