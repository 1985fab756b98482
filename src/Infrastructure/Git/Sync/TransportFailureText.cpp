/*
 * Turns the output of a failed transfer into one sentence for the user and tells whether
 * credentials were the cause. Both public functions work on the same redacted text and share the
 * two phrase lists, which also feed the failure table.
 */
#include "Infrastructure/Git/Sync/TransportFailureText.h"

#include "Domain/Presentation/Text/TransportText.h"
#include "Infrastructure/Git/Diagnostics/GitFailureText.h"
#include "Infrastructure/Git/Diagnostics/GitOutputText.h"
#include "Infrastructure/Git/Redaction/GitOutputExpressions.h"
#include "Infrastructure/Git/Redaction/GitOutputRedaction.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure::TransportFailureText {

namespace {

const QStringList& authenticationPhrases()
{
    // The open bracket keeps to SSH's "Permission denied (publickey)" and leaves out a plain
    // "Permission denied" about a file.
    static const QStringList phrases { u"authentication"_s, u"Permission denied ("_s };
    return phrases;
}

const QStringList& promptPhrases()
{
    static const QStringList phrases { u"could not read Username"_s, u"could not read Password"_s,
        u"terminal prompts disabled"_s, u"Cannot prompt because"_s };
    return phrases;
}

const GitFailureTable& failureTable()
{
    static const QString authenticationFailed
        = u"Git authentication failed. Check the selected account in Settings, its repository permissions, or your "
          u"existing SSH agent and Git credentials, then retry."_s;
    // The order of the rows decides, as the first match wins. Specific refusals come first, and
    // the prompt phrases stand before the bare word "authentication", which could otherwise claim
    // their output and hide the advice to choose an account. The table is built on the first call
    // and lives until the program ends, so returning a reference is fine.
    static const GitFailureTable table {
        { { u"non-fast-forward"_s, u"fetch first"_s },
            u"Push was rejected because the destination has commits you do not have. Fetch and review before "
            u"pulling or pushing again."_s },
        { { u"refusing to delete the current branch"_s, u"protected branch"_s },
            u"The remote refused because this is its default or protected branch. Change that on the hosting site "
            u"first."_s },
        { { u"without `workflow` scope"_s },
            u"GitHub refused the push because it changes GitHub Actions workflows and this sign-in lacks the "
            u"workflow permission. Remove and add the GitHub account again in Settings, then push again."_s },
        { { u"OAuth App access restrictions"_s },
            u"GitHub refused the push because the organization restricts OAuth apps. Approve Orvo under the "
            u"organization's third-party access settings, then push again."_s },
        { { u"Authentication failed"_s }, authenticationFailed },
        { promptPhrases(),
            u"Git has no saved credentials for this remote, and Orvo never asks for them during a transfer. Choose "
            u"an Orvo account for this remote in the sync panel, or sign in once with Git's own credential helper "
            u"from a terminal, then retry."_s },
        { authenticationPhrases(), authenticationFailed },
    };
    return table;
}

const QString& fallback()
{
    static const QString text = u"Git rejected the transfer or the connection failed. Check the remote, network, "
                                u"account permissions and organization approval; details are shown below."_s;
    return text;
}

QString redactedText(const GitResult& result)
{
    // Redaction comes before the search because parts of this text, such as tag names, can end up
    // in the sentence shown.
    return GitOutputRedaction::redact(GitOutputText::raw(result));
}

bool containsAny(const QString& text, const QStringList& phrases)
{
    for (const QString& phrase : phrases) {
        if (text.contains(phrase, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

bool refusesCredentials(const GitResult& result)
{
    const QString text = redactedText(result);
    return containsAny(text, authenticationPhrases()) || containsAny(text, promptPhrases());
}

QString explain(const GitResult& result)
{
    const QString text = redactedText(result);
    // Asked before the table, so output that names a missing repository and also holds "Permission
    // denied (" is explained as a missing repository, although refusesCredentials answers true for
    // it.
    if (GitOutputExpressions::namesMissingRepository(text))
        return u"The host has no repository at this remote's address, or the account in use cannot see it. Check "
               u"the address and the account, then retry."_s;
    // The sentence names the tags found in the output, which a fixed row of the table could not
    // do.
    const QStringList tags = GitOutputExpressions::clobberedTags(text);
    if (!tags.isEmpty())
        return Domain::TransportText::tagsWouldBeClobbered(tags);
    return GitFailureText::classify(text, failureTable(), fallback());
}

} // namespace Orvo::Infrastructure::TransportFailureText
