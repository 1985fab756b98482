#pragma once

// Steps of a rewrite range for the tests of the rewrite plan, draft and todo list.

#include "Domain/Rebase/RewriteStep.h"

#include <QLatin1Char>
#include <QString>

namespace Orvo::Tests {

// The object id of the step at `index` of a range: its number, counted from 1, in 40 hexadecimal digits.
inline QString rewriteStepId(qsizetype index)
{
    return QStringLiteral("%1").arg(index + 1, 40, 16, QLatin1Char('0'));
}

// The actions under their todo-list names, so that tables of steps read like the list.
inline constexpr Domain::RewriteAction Pick = Domain::RewriteAction::Pick;
inline constexpr Domain::RewriteAction Reword = Domain::RewriteAction::Reword;
inline constexpr Domain::RewriteAction Squash = Domain::RewriteAction::Squash;
inline constexpr Domain::RewriteAction Fixup = Domain::RewriteAction::Fixup;
inline constexpr Domain::RewriteAction Drop = Domain::RewriteAction::Drop;

} // namespace Orvo::Tests
