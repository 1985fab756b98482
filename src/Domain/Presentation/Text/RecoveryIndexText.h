#pragma once

#include <QString>
#include <QStringList>

namespace Orvo::Domain::RecoveryIndexText {

// The sentences of setting aside the recovery indexes a stopped write left in the git directory.

// While it runs.
const QString& keeping();
const QString& discarding();
// Done: paths are where the indexes were kept, in order; count is how many were deleted.
QString kept(const QStringList& paths);
QString discarded(qsizetype count);
// The question before they are deleted, naming them by their file names; withLock: the "index.lock" a program that
// no longer runs left beside them goes too. Without names, the question before that lock alone is removed.
QString discardQuestion(const QStringList& names, bool withLock = false);
// "index.lock" set aside with them: kept under the path (empty when it held nothing and was deleted), or deleted.
QString lockKept(const QString& path);
const QString& lockRemoved();
const QString& removingLock();
// The warning while a program that no longer runs left "index.lock" in the git directory with no recovery index.
const QString& lockLeft();
// The warning while another live program (named as the system names it) holds "index.lock".
QString lockHeld(const QString& program);
// The lock was to go with the request, but a program uses it again or it changed since it was shown.
const QString& lockInUse();
// The git directory no longer holds exactly the recovery indexes the request names.
const QString& changed();
// Keeping or deleting one of them failed with the system's reason; done holds the sentence of what was done before
// (empty when nothing was).
QString failed(bool keeping, const QString& name, const QString& reason, const QString& done);

} // namespace Orvo::Domain::RecoveryIndexText
