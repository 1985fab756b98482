#pragma once

#include <QString>

namespace Orvo::Domain::MergeToolText {

// Opening a conflicted file in the merge tool or the editor.
const QString& linkNotOpened();
const QString& noWorkingFile();
const QString& toolNotConfigured();
const QString& toolNeedsTerminal();
const QString& stateChangedWhileOpen();
const QString& toolInterrupted();
const QString& toolFailed();
const QString& toolReturned();
const QString& toolNotVerified();
// Git's mergetool stopped before it removed its copies of the sides beside the file; names: their paths, in order.
QString copiesLeft(const QStringList& names);

// Aborting a merge.
const QString& abortNotVerified();
const QString& abortNotProved();
const QString& abortVerifiedAfterInterruption();
const QString& aborted();

} // namespace Orvo::Domain::MergeToolText
