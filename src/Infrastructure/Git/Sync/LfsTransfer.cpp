/*
 * Runs git-lfs for one direction only after a local check finds something to move: a download
 * inspects the commit's tree, an upload the local object folder, and both end in run(), whose
 * empty answer callers cannot tell apart from a skipped transfer.
 */
#include "Infrastructure/Git/Sync/LfsTransfer.h"

#include "Infrastructure/Git/Sync/RemoteConfiguration.h"

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

LfsTransfer::LfsTransfer(std::shared_ptr<const GitTransport> transport, const PresetGitRunner& inspection)
    : transport_(std::move(transport))
    , inspector_(inspection)
    , storage_(inspection)
{
}

QString LfsTransfer::downloading()
{
    return u"Downloading Git LFS files…"_s;
}

QString LfsTransfer::uploading()
{
    return u"Uploading Git LFS files…"_s;
}

std::optional<GitResult> LfsTransfer::download(const QString& root, const RemoteConfiguration& configuration,
    const QString& commit, IGitProgressSink* progress, const Domain::CancellationToken& token) const
{
    if (!inspector_.hasLfs(root, commit, token))
        return std::nullopt;
    return run(root, configuration, commit, u"fetch"_s, downloading(), progress, token);
}

std::optional<GitResult> LfsTransfer::upload(const QString& root, const RemoteConfiguration& configuration,
    const QString& head, IGitProgressSink* progress, const Domain::CancellationToken& token) const
{
    // Files in the folder do not prove that this head needs them; git-lfs works out from the
    // commit which objects to send.
    if (!storage_.holdsContent(root, token))
        return std::nullopt;
    return run(root, configuration, head, u"push"_s, uploading(), progress, token);
}

bool LfsTransfer::holdsContent(const QString& root, const Domain::CancellationToken& token) const
{
    return storage_.holdsContent(root, token);
}

std::optional<GitResult> LfsTransfer::run(const QString& root, const RemoteConfiguration& configuration,
    const QString& commit, const QString& subcommand, const QString& progressText, IGitProgressSink* progress,
    const Domain::CancellationToken& token) const
{
    if (progress)
        progress->report(progressText);
    // For an upload git receives "lfs push -- <remote> <head>". The push address hangs on the
    // subcommand text, so it must stay exactly the literal that upload() passes; any other value
    // goes to the fetch address.
    GitResult result = transport_->transport(root, configuration, u"lfs"_s,
        TransportRun {
            .options = { subcommand },
            .operands = { commit },
            .progress = progress,
            .forPush = subcommand == u"push"_s,
        },
        token);
    if (result.exitCode == 0)
        return std::nullopt;
    return result;
}

} // namespace Orvo::Infrastructure
