/*
 * Gives ref kinds and ref decorations their text form; the record text of a decoration takes its
 * kind from the name function.
 */
#include "Domain/History/CommitRef.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString commitRefKindName(CommitRefKind kind)
{
    switch (kind) {
    case CommitRefKind::DetachedHead: return QStringLiteral("DetachedHead");
    case CommitRefKind::CurrentBranch: return QStringLiteral("CurrentBranch");
    case CommitRefKind::Branch: return QStringLiteral("Branch");
    case CommitRefKind::RemoteBranch: return QStringLiteral("RemoteBranch");
    case CommitRefKind::Tag: return QStringLiteral("Tag");
    }
    // Reached by a number cast to the type without being an enumerator, so 9 gives "9".
    return QString::number(static_cast<int>(kind));
}

QString CommitRef::toString() const
{
    return RecordText(QStringLiteral("CommitRef")).add("Name", name).add("Kind", commitRefKindName(kind)).text();
}

} // namespace Orvo::Domain
