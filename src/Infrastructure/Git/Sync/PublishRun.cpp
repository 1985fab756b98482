/*
 * Holds what one publish asked for and has changed, and turns that into refs and sentences.
 * changed() is the base of the wording: prefix() adds a space to it, and rejected() and canceled()
 * put the prefix in front of their own text. The change flags must therefore be set before a
 * sentence is asked for.
 */
#include "Infrastructure/Git/Sync/PublishRun.h"

#include "Domain/Accounts/AccountChoice.h"
#include "Domain/Presentation/Text/PublishOutcomeText.h"
#include "Infrastructure/Git/Redaction/AddressRedactor.h"
#include "Infrastructure/Git/Sync/SyncProgress.h"

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

using Domain::GitWriteResult;
using Domain::PublishKind;
namespace PublishText = Domain::PublishOutcomeText;

namespace {

const QString nothingChanged = u"Publishing canceled. Nothing was changed."_s;
const QString canceledBeforePush = u"Publishing was canceled before the push. Use Push to send your commits."_s;

QString trimmed(const std::optional<QString>& text)
{
    return text.value_or(QString()).trimmed();
}

} // namespace

PublishRun PublishRun::of(const Domain::PublishOperation& publish, const Domain::WriteRequestBase& common)
{
    // The run keeps publish and common as references, so both must outlive it. A remote branch
    // that is given but blank trims to empty; it does not fall back to the branch.
    return PublishRun {
        .publish = publish,
        .common = common,
        .root = common.expected ? common.expected->root : QString(),
        .remoteName = publish.remoteName.trimmed(),
        .remoteBranch = publish.remoteBranch ? publish.remoteBranch->trimmed() : trimmed(publish.branch),
        .remoteUrl = publish.remoteUrl ? std::optional<QString>(publish.remoteUrl->trimmed()) : std::nullopt,
    };
}

QString PublishRun::upstream() const
{
    return remoteName + u'/' + remoteBranch;
}

QString PublishRun::mergeRef() const
{
    return u"refs/heads/"_s + remoteBranch;
}

std::optional<QString> PublishRun::accountId() const
{
    if (publish.kind == PublishKind::AddRemote)
        return publish.accountId ? Domain::AccountChoice::orvoAccount(*publish.accountId) : std::nullopt;
    return publish.repositoryName ? publish.accountId : std::nullopt;
}

QString PublishRun::changed() const
{
    // With createdName team/tool, remote origin, branch main and both flags set, this gives
    // "team/tool was created and added as origin. main now tracks origin/main."
    QString text;
    if (createdName && remoteWasAdded)
        text = *createdName + u" was created and added as "_s + remoteName + u'.';
    else if (createdName)
        text = *createdName + u" was created on the provider."_s;
    else if (remoteWasAdded)
        text = PublishText::remoteAdded(remoteName);
    if (upstreamRecorded) {
        if (!text.isEmpty())
            text += u' ';
        text += branch() + u" now tracks "_s + upstream() + u'.';
    }
    return text;
}

QString PublishRun::prefix() const
{
    const QString text = changed();
    return text.isEmpty() ? QString() : text + u' ';
}

QString PublishRun::canceled() const
{
    if (changed().isEmpty())
        return nothingChanged;
    // A repository created on the provider but not yet added as a remote cannot be reached by
    // Push, so that case gets the sentence with the address and the remote name instead.
    if (!createdName || remoteWasAdded)
        return prefix() + canceledBeforePush;
    return prefix() + PublishText::canceledBeforeRemote(AddressRedactor::redact(trimmed(remoteUrl)), remoteName);
}

void PublishRun::report(const QString& text) const
{
    reportStep(common, text);
}

GitWriteResult PublishRun::rejected(const QString& message, const QString& details) const
{
    return GitWriteResult::rejected(prefix() + message, details);
}

} // namespace Orvo::Infrastructure
