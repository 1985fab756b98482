/*
 * Supplies the messages for the outcome of a commit. Signing failures are assembled from the
 * object being signed, a hint for the kind of key and a next step. The other messages are fixed
 * texts, each generated by a macro as a function that returns a reference to one static string.
 */
#include "Domain/Presentation/Text/CommitOutcomeText.h"

namespace Orvo::Domain::CommitOutcomeText {

namespace {

// Each text continues the words "with your " in notSigned, so it starts with the name of the key
// and ends as a full sentence.
QString keyWords(CommitSigning signing)
{
    switch (signing) {
    case CommitSigning::Ssh:
        return QStringLiteral(
            "SSH key. A key with a passphrase has to be in an ssh-agent the signing program reaches.");
    case CommitSigning::X509: return QStringLiteral("X.509 certificate. Check that gpgsm can sign outside Orvo.");
    // Any signing value other than Ssh and X509 gets the GPG wording.
    default: return QStringLiteral("GPG key. Check that gpg and its agent can sign outside Orvo.");
    }
}

} // namespace

// The next step must be a complete sentence, because it follows the key hint after a single space.
// With "commit" and commitKept() the message starts "Git could not sign the commit with your" and
// ends "Your message and staged changes are kept."
QString notSigned(const QString& what, CommitSigning signing, const QString& nextStep)
{
    return QStringLiteral("Git could not sign the ") + what + QStringLiteral(" with your ") + keyWords(signing)
        + QLatin1Char(' ') + nextStep;
}

// The string is built on the first call and lives until the program ends, so callers may keep the
// reference. Long texts may be split into adjacent literals, which the compiler joins; a comma
// between them would count as a further macro argument.
#define ORVO_FIXED_TEXT(name, literal)                                                                                 \
    const QString& name()                                                                                              \
    {                                                                                                                  \
        static const QString text = QStringLiteral(literal);                                                           \
        return text;                                                                                                   \
    }

// This text and the next one are worded to fit as the next step of notSigned: the first for a
// commit, the second for a rebase that has to be continued or aborted.
ORVO_FIXED_TEXT(commitKept, "Your message and staged changes are kept.")
ORVO_FIXED_TEXT(rebaseStopped, "The rebase stopped: continue it once the key can sign, or abort it.")
ORVO_FIXED_TEXT(createdAfterCancellation, "Commit created and verified after cancellation.")
ORVO_FIXED_TEXT(amended, "Last commit amended.")
ORVO_FIXED_TEXT(mergeCommitCreated, "Merge commit created and both parents verified.")
ORVO_FIXED_TEXT(created, "Commit created from staged content.")
ORVO_FIXED_TEXT(rejected,
    "Git rejected the commit. Check the hook or signing output below. Your message and original index are kept.")
ORVO_FIXED_TEXT(shallowAmend,
    "The commit before the last one is not in this shallow clone, so amending would write the last commit anew "
    "without its older history. Fetch the full history in Git first.")
ORVO_FIXED_TEXT(canceledWithoutCommit,
    "Commit canceled; verification found no new commit. Your message and original index are kept.")
ORVO_FIXED_TEXT(
    outcomeUncertain, "The commit outcome is uncertain. Review HEAD and staged content before trying again.")
ORVO_FIXED_TEXT(notVerified,
    "Git stopped, and the commit outcome could not be verified. Refresh and review HEAD before trying again.")
ORVO_FIXED_TEXT(changedBeforeSynchronized,
    "A commit was created, but the repository changed before its index could be synchronized. Review it before "
    "continuing.")
ORVO_FIXED_TEXT(
    notSynchronized, "The commit was created, but its index could not be synchronized. Review it before continuing.")
ORVO_FIXED_TEXT(stoppedBeforeResult, "Git stopped before returning a complete result.")

#undef ORVO_FIXED_TEXT

} // namespace Orvo::Domain::CommitOutcomeText
