#pragma once

#include "Domain/Accounts/AccountProvider.h"

#include <QString>

#include <optional>

namespace Orvo::Domain {

struct BranchInfo;

// Labels, tooltips and dialog sentences of the branch picker and the branch dialogs.
namespace BranchText {

// "Create merge request" for GitLab, "Create pull request" otherwise.
QString createRequest(const std::optional<AccountProvider>& provider);
QString alreadyOn(const QString& name);
QString deleteTitle(const BranchInfo& branch);
QString renameSubtitle(const QString& name);
QString deleteSubtitle(const BranchInfo& branch);
QString deleteText(const BranchInfo& branch);
// The ref of a remote branch; a local one's name and what it tracks.
QString tooltip(const BranchInfo& branch);
QString mergeTip(const BranchInfo& branch);
QString createSubtitle(const BranchInfo* start);
// "Showing the first 5,000 branches."
const QString& truncated();

} // namespace BranchText

} // namespace Orvo::Domain
