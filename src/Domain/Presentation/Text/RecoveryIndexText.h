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
// The question before they are deleted, naming them by their file names.
QString discardQuestion(const QStringList& names);
// The git directory no longer holds exactly the recovery indexes the request names.
const QString& changed();
// Keeping or deleting one of them failed with the system's reason; done holds the sentence of what was done before
// (empty when nothing was).
QString failed(bool keeping, const QString& name, const QString& reason, const QString& done);

} // namespace Orvo::Domain::RecoveryIndexText
