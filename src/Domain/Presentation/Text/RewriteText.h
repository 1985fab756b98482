#pragma once

#include "Domain/Presentation/Text/RewriteChoice.h"
#include "Domain/Rebase/RewriteStep.h"

#include <QList>
#include <QString>

namespace Orvo::Domain::RewriteText {

// The refusal for a commit outside the current branch's history.
QString notOnBranch(const QString& shortId, const QString& branch);
// The refusal for a range that starts at the edge of a shallow clone.
QString shallowStart(const QString& shortId);
QString rewritten(const QString& branch);
// "1 commit: <short id>", or "<n> commits, from <short id> to the tip".
QString subtitle(int commits, const QString& firstId);
// The menu label and hint of an action; a value outside the enumeration words as Pick.
QString name(RewriteAction action);
QString hint(RewriteAction action);
// The warning that some of the commits are already on the upstream.
QString pushed(int commits, const QString& upstream);
// One choice per action, in the enumeration's order.
const QList<RewriteChoice>& choices();

} // namespace Orvo::Domain::RewriteText
