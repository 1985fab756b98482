#pragma once

#include <QString>

namespace Orvo::Domain {

struct SyncBranch;

// The upstream-branch picker's labels and filter.
namespace SyncText {

// The branch's display name, with " · new branch" when the remote does not have it yet.
QString branchLabel(const SyncBranch& branch);
// A blank filter matches every branch; otherwise the label contains the trimmed filter, ignoring case.
bool matches(const SyncBranch& branch, const QString& filter);
// "More than 5,000 upstream branches. Narrow the remote fetch configuration in Git."
const QString& tooManyBranches();

} // namespace SyncText

} // namespace Orvo::Domain
