/*
 * Holds the decisions of a branch switch or creation apart from running git. A request is
 * normalised by from(), checkExisting() may settle it early, arguments() gives the command, and
 * completedResult() and isUnchanged() judge the repository afterwards. The last two compare the
 * state before the write with a fresh HEAD, so neither looks at git's exit code.
 */
#include "Infrastructure/Git/Branches/BranchChange.h"

#include "Domain/Branches/BranchMove.h"
#include "Domain/Common/RecordText.h"
#include "Domain/Presentation/Text/BranchOutcomeText.h"
#include "Domain/Views/BranchText.h"

namespace Orvo::Infrastructure {

using Domain::BranchAction;
using Domain::GitWriteOutcome;
using Domain::GitWriteResult;
namespace BranchOutcomeText = Domain::BranchOutcomeText;

namespace {

// Keeps "not given" apart from "given but blank": a blank text becomes an empty string, which
// still counts as a value in arguments().
std::optional<QString> trimmed(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return text->trimmed();
}

GitWriteResult succeeded(const QString& message)
{
    return GitWriteResult { .outcome = GitWriteOutcome::Succeeded, .message = message };
}

} // namespace

BranchChange BranchChange::from(const Domain::BranchRequest& request)
{
    return BranchChange {
        .action = request.action,
        .name = request.branch.name.trimmed(),
        .start = trimmed(request.branch.startPoint),
        .track = trimmed(request.branch.track),
        .switchTo = request.branch.switchTo,
    };
}

std::optional<GitWriteResult> BranchChange::checkExisting(
    bool exists, const std::optional<QString>& currentBranch) const
{
    if (action == BranchAction::Create && exists)
        return GitWriteResult::rejected(BranchOutcomeText::nameTaken(name));
    if (action == BranchAction::Switch && !exists)
        return GitWriteResult::rejected(QStringLiteral("This branch no longer exists. Refresh the branch list."));
    // Without a current branch the comparison is false, so the switch goes on to git.
    if (action == BranchAction::Switch && currentBranch == name)
        return succeeded(Domain::BranchText::alreadyOn(name));
    return std::nullopt;
}

QStringList BranchChange::arguments() const
{
    // With --no-guess a missing local name fails instead of creating a branch from a remote one of
    // the same name; --no-overwrite-ignore makes git stop rather than overwrite ignored files.
    const QStringList switchCommand { QStringLiteral("switch"), QStringLiteral("--no-guess"),
        QStringLiteral("--no-overwrite-ignore") };
    const QString from = start.value_or(QStringLiteral("HEAD"));
    if (action == BranchAction::Switch)
        return switchCommand + QStringList { name };
    // The tracking cases come before the plain ones because a tracked branch starts at its
    // upstream, and start is then not used. For name "fix", track "origin/fix" and switchTo set,
    // the command ends in "-c fix --track origin/fix".
    if (switchTo && track)
        return switchCommand + QStringList { QStringLiteral("-c"), name, QStringLiteral("--track"), *track };
    if (switchTo)
        return switchCommand + QStringList { QStringLiteral("-c"), name, from };
    if (track)
        return { QStringLiteral("branch"), QStringLiteral("--track"), name, *track };
    return { QStringLiteral("branch"), name, from };
}

QString BranchChange::switchedMessage() const
{
    return action == BranchAction::Create ? BranchOutcomeText::createdAndOn(name) : BranchOutcomeText::switched(name);
}

std::optional<GitWriteResult> BranchChange::completedResult(
    const Domain::RepositorySnapshot& state, const HeadPair& head, bool exists) const
{
    // For a creation that switches, being on the branch is proof enough that it exists.
    if (isSwitching() && head.branch == name)
        return succeeded(switchedMessage());
    // A creation that stays put must leave both the commit and the branch of HEAD as they were;
    // otherwise success is not claimed even though the branch exists.
    if (action == BranchAction::Create && !isSwitching() && exists && head.head == state.head
        && head.branch == state.branch)
        return succeeded(BranchOutcomeText::created(name, state.branch));
    return std::nullopt;
}

bool BranchChange::isUnchanged(const Domain::RepositorySnapshot& state, const HeadPair& head, bool exists) const
{
    // A result can be neither completed nor unchanged, for example when HEAD moved to some third
    // branch.
    return head.head == state.head && head.branch == state.branch && (action == BranchAction::Switch || !exists);
}

QString BranchChange::toString() const
{
    return Domain::RecordText(QStringLiteral("BranchChange"))
        .add("Action", Domain::branchActionName(action))
        .add("Name", name)
        .add("Start", start)
        .add("Track", track)
        .add("Switch", switchTo)
        .add("IsSwitching", isSwitching())
        .add("LocalRef", localRef())
        .text();
}

} // namespace Orvo::Infrastructure
