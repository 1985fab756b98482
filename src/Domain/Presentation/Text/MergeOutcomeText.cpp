/*
 * Holds the sentences for the outcomes of a merge and of the merge step of a pull. merge() and
 * pull() each return a shared table with the same fields, so code that reports an outcome can take
 * the table once and then read the field for the result without asking again which command ran.
 * Sentences that differ only by the command's name are built from a word argument, and those that
 * read the same for both are fixed strings. Nothing here checks the repository: texts that say
 * something was verified rely on the caller having done so.
 */
#include "Domain/Presentation/Text/MergeOutcomeText.h"

namespace Orvo::Domain {

const MergeOutcomeText& MergeOutcomeText::merge()
{
    // Designated initialisers must follow the order in which the struct declares its fields. A
    // field left out would compile and stay an empty string, so a new field needs an entry here
    // and in pull().
    static const MergeOutcomeText text {
        .fastForward = QStringLiteral("Merge completed as a fast-forward. No merge commit was created."),
        .mergeCommit
        = QStringLiteral("Merge completed with a merge commit. Both parents and the staged tree were verified."),
        .pending = QStringLiteral("Merge left conflicts to resolve. Resolve and stage each file, then finish the "
                                  "merge; if no conflicts remain, review the hook or signing output and retry Finish "
                                  "merge."),
        .review = QStringLiteral(
            "Merge stopped with changes that need review. Check HEAD and the working tree before continuing."),
        .stopped = QStringLiteral("Merge stopped; verification found the branch and working tree unchanged."),
        .unsynchronized = QStringLiteral("The merge outcome or index could not be synchronized. Review HEAD and the "
                                         "working tree before continuing."),
        .changed = QStringLiteral("The repository changed before merge. Review it and retry."),
    };
    return text;
}

const MergeOutcomeText& MergeOutcomeText::pull()
{
    // Matches merge() field by field, but not by a plain exchange of the command's name. The text
    // for changed also says that the fetch completed, because a pull has already fetched by the
    // time its merge step finds the repository different.
    static const MergeOutcomeText text {
        .fastForward = QStringLiteral("Pull completed as a fast-forward. No merge commit was created."),
        .mergeCommit
        = QStringLiteral("Pull completed with a merge commit. Both parents and the staged tree were verified."),
        .pending = QStringLiteral("Pull left a merge in progress. Resolve and stage conflicts, then finish the merge; "
                                  "if no conflicts remain, review the hook or signing output and retry Finish merge."),
        .review = QStringLiteral(
            "Pull stopped with changes that need review. Check HEAD and the working tree before continuing."),
        .stopped = QStringLiteral("Pull stopped; verification found the branch and working tree unchanged."),
        .unsynchronized = QStringLiteral("The pull outcome or index could not be synchronized. Review HEAD and the "
                                         "working tree before continuing."),
        .changed = QStringLiteral("Fetch completed, but the branch, index, working tree or remote changed. Review the "
                                  "refreshed state before pulling again."),
    };
    return text;
}

QString MergeOutcomeText::incomingLfs(const QString& word)
{
    // The word lands in the middle of a sentence as a verb, so it has to be lower case: "pull"
    // ends the text with "then pull again."
    return QStringLiteral("The incoming commits contain Git LFS files, and Git LFS is not set up for Git. Install Git "
                          "LFS if it is missing, run git lfs install, then ")
        + word + QStringLiteral(" again.");
}

QString MergeOutcomeText::localChangesInTheWay(const QString& word, const QStringList& files)
{
    // The word is used twice, for what git refused and for what to repeat. With "merge" and the
    // files a.txt and b.txt it reads "Git did not merge: your local changes to a.txt, b.txt would
    // be overwritten", followed by the advice to commit or stash and then merge again.
    return QStringLiteral("Git did not ") + word + QStringLiteral(": your local changes to ")
        + files.join(QStringLiteral(", "))
        + QStringLiteral(" would be overwritten. Git changed nothing; commit or stash those changes, then ") + word
        + QStringLiteral(" again.");
}

QString MergeOutcomeText::alreadyContains(const QString& branch, const QString& fromName)
{
    // The branch that would receive the commits comes first and the source second; swapped
    // arguments would compile and state the opposite.
    return branch + QStringLiteral(" already contains ") + fromName + QStringLiteral(". Nothing was merged.");
}

// Defines a static member function of MergeOutcomeText that returns one shared string, built on
// the first call. Because the name is qualified with the class, it must already be declared there,
// or the code does not compile.
#define ORVO_MERGE_TEXT(name, literal)                                                                                 \
    const QString& MergeOutcomeText::name()                                                                            \
    {                                                                                                                  \
        static const QString text = QStringLiteral(literal);                                                           \
        return text;                                                                                                   \
    }

// These sentences stand outside the two tables, so they need no merge or pull instance. The one
// about ignored files speaks of "the files listed below" but carries no list, so whoever shows it
// has to put the file names beneath it.
ORVO_MERGE_TEXT(noLongerAvailable, "The commit to merge is no longer available. Review the branches and try again.")
ORVO_MERGE_TEXT(ignoredInTheWay,
    "The merge would overwrite ignored files in the working tree, so nothing was merged. Move the files listed below "
    "out of the way and try again.")
ORVO_MERGE_TEXT(fastForwardAfterInterruption, "Fast-forward completed and was verified after interruption.")
ORVO_MERGE_TEXT(mergeCommitAfterInterruption, "Merge commit completed and was verified after interruption.")
ORVO_MERGE_TEXT(rejected, "Merge was rejected. The branch and working tree are unchanged.")
ORVO_MERGE_TEXT(readyToSign, "The merge is ready: finish it once the key can sign, or abort it.")
ORVO_MERGE_TEXT(verifying, "Verifying merge state, commit parents and index\u2026")

#undef ORVO_MERGE_TEXT

} // namespace Orvo::Domain
