/*
 * Builds the sentences that report how a stash, an apply or a drop ended, and the rule for a stash
 * message. Sentences that carry paths, a reference or an id are put together on each call. The
 * fixed ones are function-local statics handed out by reference, so a caller may hold the
 * reference until the program ends. A new stash is named stash@{0} throughout, because git puts
 * the latest entry at the top of its list.
 */
#include "Domain/Presentation/Text/StashOutcomeText.h"

#include "Domain/Common/Counted.h"
#include "Domain/Naming/StashMessages.h"
#include "Domain/Paths/GitObjectId.h"

namespace Orvo::Domain::StashOutcomeText {

QString untrackedNotStashed(const QStringList& paths)
{
    // Ten names are written out and the rest are counted: 13 paths give ten names and " and 3
    // more", while exactly ten give no tail.
    constexpr qsizetype shown = 10;
    // mid() stops at the end of the list, so a shorter list is taken whole. The sentence expects
    // at least one path, since the names follow its colon.
    QString names = paths.mid(0, shown).join(QStringLiteral(", "));
    if (paths.size() > shown)
        names += QStringLiteral(" and ") + QString::number(paths.size() - shown) + QStringLiteral(" more");
    return QStringLiteral("The changes were stashed as stash@{0}, but Git removed untracked files that are not in "
                          "it: ")
        + names + QStringLiteral(". Review the working tree before continuing.");
}

QString stashed(bool untrackedIncluded)
{
    if (untrackedIncluded)
        return QStringLiteral("Stashed the changes as stash@{0}.");
    return QStringLiteral("Stashed the changes as stash@{0}. Untracked files stayed in place.");
}

// The wording fits an apply without --index: git then brings staged edits back unstaged, but
// leaves newly added files in the index.
QString applied(const QString& reference)
{
    return QStringLiteral("Applied ") + reference
        + QStringLiteral(". What was staged is unstaged now, except new files. The entry stays in the stash list "
                         "until you drop it.");
}

QString appliedWithConflicts(const QString& reference)
{
    return QStringLiteral("Applied ") + reference
        + QStringLiteral(" with conflicts. Resolve them in Conflicts; the stash entry is kept.");
}

// The sentence carries the commit id because the reference stops naming this entry. After
// stash@{1} is dropped, the former stash@{2} takes that name, and only the id still leads to the
// dropped commit.
QString dropped(const QString& reference, const QString& commitId)
{
    return QStringLiteral("Dropped ") + reference + QStringLiteral(" (") + GitObjectId::shortId(commitId, 8)
        + QStringLiteral("). Git keeps its commit unreferenced for a while.");
}

// Defines one function per use, with its own static that is built on the first call. The text must
// be a string literal, because QStringLiteral works at compile time; adjacent literals are joined,
// so long sentences can be split.
#define ORVO_FIXED_TEXT(name, literal)                                                                                 \
    const QString& name()                                                                                              \
    {                                                                                                                  \
        static const QString text = QStringLiteral(literal);                                                           \
        return text;                                                                                                   \
    }

// Each name must match its declaration in the header. A misspelt one would define a new function
// and leave the declared one without a body, which shows only when linking.
ORVO_FIXED_TEXT(
    pushNotConfirmed, "Orvo could not confirm whether the changes were stashed. Open the stash list to check.")
ORVO_FIXED_TEXT(stashedButStopped,
    "The changes were stashed as stash@{0}, but Git was stopped before it finished. Review the working tree before "
    "continuing.")
ORVO_FIXED_TEXT(stashedButFailed,
    "The changes were stashed as stash@{0}, but Git failed before it finished. Review the working tree before "
    "continuing.")
ORVO_FIXED_TEXT(
    noNewStash, "Git reported success but no new stash appeared. Review the working tree before continuing.")
ORVO_FIXED_TEXT(onlyUntrackedChanges,
    "Nothing was stashed: every change is in a file Git does not track yet. Turn on \"Include untracked files\" and "
    "stash again.")
ORVO_FIXED_TEXT(stashGone, "This stash no longer exists. Open the list again.")
ORVO_FIXED_TEXT(dropNotConfirmed, "Orvo could not confirm whether the stash was dropped. Open the stash list to check.")
ORVO_FIXED_TEXT(droppedAnotherPutBack,
    "Another program changed the stash list while this stash was being dropped, so Git dropped a different one. Orvo "
    "put that one back at the top of the list, and nothing was dropped. Drop the stash again.")
ORVO_FIXED_TEXT(
    applyNotVerified, "The operation could not be verified. Review the refreshed repository before trying again.")

#undef ORVO_FIXED_TEXT

const QString& messageRule()
{
    // The limit is read from StashMessages, so the number in the sentence follows that constant.
    // The text is put together once, on the first call.
    static const QString text = QStringLiteral("Use a stash message of at most ")
        + Counted::grouped(StashMessages::maximumLength)
        + QStringLiteral(" characters without control characters, not starting with '-'.");
    return text;
}

} // namespace Orvo::Domain::StashOutcomeText
