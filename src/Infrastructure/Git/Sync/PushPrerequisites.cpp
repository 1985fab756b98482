/*
 * Holds back a push until its submodule commits are on their remotes and its Git LFS content is
 * uploaded. ask() starts two local questions on threads of their own, and meet() takes the answers
 * in a fixed order: the submodules can reject the push before an upload begins, and the LFS answer
 * can spare the upload. The running questions borrow the caller's objects, so a Checks that goes
 * away first waits for them.
 */
#include "Infrastructure/Git/Sync/PushPrerequisites.h"

#include "Domain/Presentation/Text/TransportText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Sync/LfsTransfer.h"
#include "Infrastructure/Git/Sync/UnpushedSubmodules.h"

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

namespace {

// Waits for a question still running; its answer or failure is no longer wanted.
template <typename Answer> void settle(std::future<Answer>& question) noexcept
{
    // A question that was not started, or whose answer get() already took, has no shared state,
    // and waiting on it is undefined. wait() is used instead of get() because get() would rethrow
    // the question's failure inside a noexcept function.
    if (question.valid())
        question.wait();
}

} // namespace

// Matters most when meet() rejects on the submodules and leaves the LFS question running: that
// task still reads root and token by reference.
PushPrerequisites::Checks::~Checks()
{
    settle(unpushed_);
    settle(lfsContent_);
}

// The empty content check makes ask() start no LFS question, which meet() takes as content being
// held.
PushPrerequisites::PushPrerequisites(UnpushedSubmoduleFinder unpushedSubmodules, LfsUpload lfsUpload)
    : PushPrerequisites(std::move(unpushedSubmodules), std::move(lfsUpload), {})
{
}

PushPrerequisites::PushPrerequisites(
    UnpushedSubmoduleFinder unpushedSubmodules, LfsUpload lfsUpload, LfsContentCheck lfsContent)
    : unpushedSubmodules_(std::move(unpushedSubmodules))
    , lfsUpload_(std::move(lfsUpload))
    , lfsContent_(std::move(lfsContent))
{
}

// The upload itself is the transfer's run: whether there is anything to send is the content check, asked ahead.
PushPrerequisites::PushPrerequisites(
    std::shared_ptr<const UnpushedSubmodules> unpushedSubmodules, std::shared_ptr<const LfsTransfer> lfsTransfer)
    : PushPrerequisites(
        [unpushedSubmodules](const QString& root, const QString& head, const QString& remoteName,
            const Domain::CancellationToken& token) { return unpushedSubmodules->find(root, head, remoteName, token); },
        [lfsTransfer](const QString& root, const RemoteConfiguration& configuration, const QString& head,
            IGitProgressSink* progress, const Domain::CancellationToken& token) {
            return lfsTransfer->run(root, configuration, head, u"push"_s, LfsTransfer::uploading(), progress, token);
        },
        [lfsTransfer](const QString& root, const Domain::CancellationToken& token) {
            return lfsTransfer->holdsContent(root, token);
        })
{
}

const QString& PushPrerequisites::lfsUploadFailed()
{
    static const QString text = u"Git LFS could not upload the content of the pushed files, so nothing was pushed. "
                                u"Git LFS's details are below."_s;
    return text;
}

// A function that was not given leaves its future invalid, and meet() reads that as a question not
// asked. std::launch::async is needed: the default policy may put the work off until get(), and
// then nothing would run beside the caller's checks.
PushPrerequisites::Checks PushPrerequisites::ask(const QString& root, const RemoteConfiguration& configuration,
    const QString& head, const Domain::CancellationToken& token) const
{
    Checks checks;
    if (unpushedSubmodules_)
        checks.unpushed_ = std::async(std::launch::async, [this, &root, &configuration, head, &token] {
            return unpushedSubmodules_(root, head, configuration.remote.name, token);
        });
    // Without an upload the answer would have no use, so the question is not asked.
    if (lfsUpload_ && lfsContent_)
        checks.lfsContent_ = std::async(std::launch::async, [this, &root, &token] { return lfsContent_(root, token); });
    return checks;
}

// get() empties a future, so one Checks serves one call of meet(). A failure inside a question is
// rethrown here, to the caller.
std::optional<Domain::GitWriteResult> PushPrerequisites::meet(Checks& checks, const QString& root,
    const RemoteConfiguration& configuration, const QString& head, IGitProgressSink* progress,
    const Domain::CancellationToken& token) const
{
    if (checks.unpushed_.valid()) {
        const QStringList unpushed = checks.unpushed_.get();
        if (!unpushed.isEmpty())
            return Domain::GitWriteResult::rejected(Domain::TransportText::submodulesNotPushed(unpushed));
    }
    if (lfsUpload_) {
        // With no question asked, held is true and the upload runs; with the answer false, the
        // upload is skipped and the push may go ahead.
        const bool held = !checks.lfsContent_.valid() || checks.lfsContent_.get();
        if (held) {
            if (const std::optional<GitResult> failed = lfsUpload_(root, configuration, head, progress, token))
                return Domain::GitWriteResult::rejected(lfsUploadFailed(), GitOutputText::details(*failed));
        }
    }
    return std::nullopt;
}

std::optional<Domain::GitWriteResult> PushPrerequisites::meet(const QString& root,
    const RemoteConfiguration& configuration, const QString& head, IGitProgressSink* progress,
    const Domain::CancellationToken& token) const
{
    Checks checks = ask(root, configuration, head, token);
    return meet(checks, root, configuration, head, progress, token);
}

} // namespace Orvo::Infrastructure
