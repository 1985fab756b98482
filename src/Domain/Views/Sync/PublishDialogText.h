#pragma once

#include <QString>

namespace Orvo::Domain {

struct PublishContext;
struct PublishInput;
struct PublishTarget;

// The publish dialog's sentences that read the publish form, its targets and the repository's context.
namespace PublishDialogText {

// The dialog mode that pushes a branch rather than publishing the repository.
inline constexpr int pushBranchMode = 2;

// The dialog's subtitle for its mode.
QString subtitle(int mode, const PublishContext& context);
// What publishing will do for the form's kind; the fallback text for an existing remote.
QString summary(const PublishInput& input, const PublishContext& context, const QString& fallback);
// The empty text for no target, a new one, or one named like the branch; otherwise a warning that the branch's
// commits go into the existing remote branch.
QString targetWarning(const PublishTarget* target, const QString& branch);
// "main · new branch on origin", "release · existing on origin"
QString targetDisplay(const PublishTarget& target);

} // namespace PublishDialogText

} // namespace Orvo::Domain
