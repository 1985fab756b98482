/*
 * Builds the sentences and labels for branches from the branch's own fields. Most choices turn on
 * whether the branch is remote, and optional values fall back to general wording, so a missing
 * remote, provider or start branch still gives a complete sentence.
 */
#include "Domain/Views/BranchText.h"

#include "Domain/Branches/BranchInfo.h"
#include "Domain/Common/Counted.h"
#include "Domain/Naming/RefNames.h"

namespace Orvo::Domain::BranchText {

namespace {

// Used here just for the wording of truncated(); it limits no list by itself.
constexpr int branchLimit = 5000;

QString remoteOf(const BranchInfo& branch)
{
    // Fits into the middle of a sentence: "Remove topic from the remote."
    return branch.remote.value_or(QStringLiteral("the remote"));
}

} // namespace

QString createRequest(const std::optional<AccountProvider>& provider)
{
    // An unset provider does not equal GitLab, so it gets the pull request wording.
    return provider == AccountProvider::GitLab ? QStringLiteral("Create merge request")
                                               : QStringLiteral("Create pull request");
}

QString alreadyOn(const QString& name)
{
    return QStringLiteral("You are already on ") + name + QLatin1Char('.');
}

QString deleteTitle(const BranchInfo& branch)
{
    return branch.isRemote ? QStringLiteral("Delete remote branch") : QStringLiteral("Delete branch");
}

QString renameSubtitle(const QString& name)
{
    return QStringLiteral("Give ") + name
        + QStringLiteral(" a new name. Its commits and its upstream stay as they are.");
}

QString deleteSubtitle(const BranchInfo& branch)
{
    if (!branch.isRemote)
        return QStringLiteral("Remove the local branch ") + branch.name + QLatin1Char('.');
    return QStringLiteral("Remove ") + branch.name + QStringLiteral(" from ") + remoteOf(branch) + QLatin1Char('.');
}

QString deleteText(const BranchInfo& branch)
{
    // The merge state is not checked here: the local text states that the branch is unmerged, so
    // it suits only a branch known to be so.
    if (!branch.isRemote)
        return branch.name
            + QStringLiteral(" is not fully merged. Removing it discards commits that exist on no other branch; Git "
                             "keeps them in the reflog for a while.");
    return QStringLiteral("The branch is deleted on ") + remoteOf(branch)
        + QStringLiteral(" for everyone who uses it. Local branches that track it keep their commits.");
}

QString tooltip(const BranchInfo& branch)
{
    if (branch.isRemote)
        return branch.ref;
    // Only a local branch with an upstream gets the "tracks" part, which also keeps the
    // dereference below valid.
    if (!branch.upstream)
        return branch.name;
    return branch.name + QStringLiteral(" · tracks ") + RefNames::remoteTrackingName(*branch.upstream);
}

QString mergeTip(const BranchInfo& branch)
{
    return QStringLiteral("Merge ") + branch.name + QStringLiteral(" into the current branch");
}

QString createSubtitle(const BranchInfo* start)
{
    // A null start and one with an empty ref both mean the current branch.
    if (start && !start->ref.isEmpty())
        return QStringLiteral("Create a local branch from ") + start->name + QLatin1Char('.');
    return QStringLiteral("Create a local branch from the current branch.");
}

const QString& truncated()
{
    // Static because the function returns a reference.
    static const QString text
        = QStringLiteral("Showing the first ") + Counted::grouped(branchLimit) + QStringLiteral(" branches.");
    return text;
}

} // namespace Orvo::Domain::BranchText
