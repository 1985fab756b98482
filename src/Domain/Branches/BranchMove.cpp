/*
 * Names branch actions and renders a chosen branch write as text, using the action's name instead
 * of its number.
 */
#include "Domain/Branches/BranchMove.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

QString branchActionName(BranchAction action)
{
    // There is no default case, so compilers that check enum switches can report a new enumerator
    // without a name. Values outside the enumeration fall through to the number below.
    switch (action) {
    case BranchAction::Switch: return QStringLiteral("Switch");
    case BranchAction::Create: return QStringLiteral("Create");
    case BranchAction::Delete: return QStringLiteral("Delete");
    case BranchAction::Checkout: return QStringLiteral("Checkout");
    }
    return QString::number(static_cast<int>(action));
}

QString BranchMove::toString() const
{
    return RecordText(QStringLiteral("BranchMove"))
        .add("Action", branchActionName(action))
        .add("Operation", operation)
        .text();
}

} // namespace Orvo::Domain
