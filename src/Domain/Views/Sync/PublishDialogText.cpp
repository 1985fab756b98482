/*
 * Composes the publish dialog's sentences from the values passed in and keeps no state between
 * calls. The context supplies the branch and repository names, the input supplies the kind and the
 * remote name, and the target supplies the destination branch.
 */
#include "Domain/Views/Sync/PublishDialogText.h"

#include "Domain/Publish/PublishInput.h"
#include "Domain/Publish/PublishTarget.h"
#include "Domain/Views/Sync/PublishContext.h"

namespace Orvo::Domain::PublishDialogText {

QString subtitle(int mode, const PublishContext& context)
{
    if (mode == pushBranchMode)
        return QLatin1String("Push ") + context.branchName()
            + QLatin1String(" to a remote and set it as the upstream.");
    return QLatin1String("Choose where to publish ") + context.repositoryName + u'.';
}

QString summary(const PublishInput& input, const PublishContext& context, const QString& fallback)
{
    switch (input.kind) {
    case PublishKind::CreateRepository:
        // The form's remote name is trimmed for display, so " origin " reads as "add origin".
        return QLatin1String("Orvo will create the repository, add ") + input.remoteName.trimmed()
            + QLatin1String(", and set ") + context.branchName() + QLatin1String(" to track it.");
    case PublishKind::AddRemote:
        return QLatin1String("Orvo will add ") + input.remoteName.trimmed()
            + QLatin1String(" with this address and set ") + context.branchName() + QLatin1String(" to track it.");
    default: return fallback;
    }
}

QString targetWarning(const PublishTarget* target, const QString& branch)
{
    // The null test comes first because the others read the target. Pushing "main" to an existing
    // "release" on "origin" passes all three and warns "origin/release already exists. Commits of
    // main will be pushed into it."
    if (!target || target->isNew || target->name == branch)
        return QString();
    return target->remote + u'/' + target->name + QLatin1String(" already exists. Commits of ") + branch
        + QLatin1String(" will be pushed into it.");
}

QString targetDisplay(const PublishTarget& target)
{
    return target.name + (target.isNew ? QStringLiteral(" · new branch on ") : QStringLiteral(" · existing on "))
        + target.remote;
}

} // namespace Orvo::Domain::PublishDialogText
