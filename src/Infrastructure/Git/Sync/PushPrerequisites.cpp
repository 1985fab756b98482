#include "Infrastructure/Git/Sync/PushPrerequisites.h"

#include "Domain/Presentation/Text/TransportText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Sync/LfsTransfer.h"
#include "Infrastructure/Git/Sync/UnpushedSubmodules.h"

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

PushPrerequisites::PushPrerequisites(UnpushedSubmoduleFinder unpushedSubmodules, LfsUpload lfsUpload)
    : unpushedSubmodules_(std::move(unpushedSubmodules))
    , lfsUpload_(std::move(lfsUpload))
{
}

PushPrerequisites::PushPrerequisites(
    std::shared_ptr<const UnpushedSubmodules> unpushedSubmodules, std::shared_ptr<const LfsTransfer> lfsTransfer)
    : unpushedSubmodules_(
        [unpushedSubmodules](const QString& root, const QString& head, const QString& remoteName,
            const Domain::CancellationToken& token) { return unpushedSubmodules->find(root, head, remoteName, token); })
    , lfsUpload_([lfsTransfer](const QString& root, const RemoteConfiguration& configuration, const QString& head,
                     IGitProgressSink* progress, const Domain::CancellationToken& token) {
        return lfsTransfer->upload(root, configuration, head, progress, token);
    })
{
}

const QString& PushPrerequisites::lfsUploadFailed()
{
    static const QString text = u"Git LFS could not upload the content of the pushed files, so nothing was pushed. "
                                u"Git LFS's details are below."_s;
    return text;
}

std::optional<Domain::GitWriteResult> PushPrerequisites::meet(const QString& root,
    const RemoteConfiguration& configuration, const QString& head, IGitProgressSink* progress,
    const Domain::CancellationToken& token) const
{
    if (unpushedSubmodules_) {
        const QStringList unpushed = unpushedSubmodules_(root, head, configuration.remote.name, token);
        if (!unpushed.isEmpty())
            return Domain::GitWriteResult::rejected(Domain::TransportText::submodulesNotPushed(unpushed));
    }
    if (lfsUpload_) {
        if (const std::optional<GitResult> failed = lfsUpload_(root, configuration, head, progress, token))
            return Domain::GitWriteResult::rejected(lfsUploadFailed(), GitOutputText::details(*failed));
    }
    return std::nullopt;
}

} // namespace Orvo::Infrastructure
