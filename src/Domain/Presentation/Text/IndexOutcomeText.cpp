/*
 * Words how staging, unstaging and discarding ended, for parts of a file and for whole files. The
 * functions for partial changes choose their wording from the action and from whether single lines
 * or a hunk were taken. Those for whole files insert a count or a ready-made list, or return a
 * fixed sentence. Each text also says what was left alone, so a caller must pick one only when
 * that holds for the outcome it reports.
 */
#include "Domain/Presentation/Text/IndexOutcomeText.h"

#include "Domain/Common/Counted.h"

namespace Orvo::Domain::IndexOutcomeText {

namespace {

// Gives the object in the middle of the failure sentence; taken() needs a capitalised word at the
// start and chooses its own.
QString object(bool lines)
{
    return lines ? QStringLiteral("those lines") : QStringLiteral("that hunk");
}

} // namespace

QString taken(PatchAction action, bool lines)
{
    const QString lead = lines ? QStringLiteral("Lines") : QStringLiteral("Hunk");
    // Everything except Stage and Unstage gets the discard wording through the default. notTaken()
    // splits the other way and treats everything except Discard as a change to the index, so a new
    // PatchAction value would need a look at both.
    switch (action) {
    case PatchAction::Stage: return lead + QStringLiteral(" staged; the rest of the file is unchanged.");
    case PatchAction::Unstage: return lead + QStringLiteral(" unstaged; the working file is kept.");
    default: return lead + QStringLiteral(" discarded; the rest of the file and what is staged are kept.");
    }
}

QString notTaken(PatchAction action, bool lines)
{
    // Staging and unstaging both patch the index and share one wording, while a discard patches
    // the working file. Stage with lines set gives "Git could not apply those lines to the index";
    // Discard without it gives "Git could not take that hunk out of the working file".
    const QString what = action == PatchAction::Discard
        ? QStringLiteral("take ") + object(lines) + QStringLiteral(" out of the working file")
        : QStringLiteral("apply ") + object(lines) + QStringLiteral(" to the index");
    return QStringLiteral("Git could not ") + what
        + QStringLiteral("; the file changed since its diff was shown. Refresh and try again.");
}

QString discarded(int files, bool untrackedDeleted)
{
    // Up to three sentences are appended in order. Three files with untracked ones among them give
    // "Discarded changes in 3 files. Untracked files were deleted. Staged content was kept."
    QString text
        = QStringLiteral("Discarded changes in ") + Counted::of(files, QStringLiteral("file")) + QLatin1Char('.');
    if (untrackedDeleted)
        text += QStringLiteral(" Untracked files were deleted.");
    // Added whatever the flag says, so this text fits only a discard that leaves the index content
    // in place.
    return text + QStringLiteral(" Staged content was kept.");
}

QString submoduleChangesKept(const QString& list)
{
    return QStringLiteral("Submodules with changes of their own: ") + list
        + QStringLiteral(". Open each to discard them there; nothing was discarded.");
}

QString submoduleChangesNotStaged(const QString& list)
{
    return QStringLiteral("Only files inside these submodules changed: ") + list
        + QStringLiteral(". Open each to stage and commit them there; the original index is unchanged.");
}

QString untrackedInTheWay(const QString& list)
{
    return QStringLiteral("Untracked files are where a discarded file comes back: ") + list
        + QStringLiteral(". Git would delete them; move or delete them first. Nothing was discarded.");
}

QString repositoriesKept(const QString& list)
{
    return QStringLiteral("Folders that are Git repositories of their own: ") + list
        + QStringLiteral(". Orvo does not delete a repository; nothing was discarded.");
}

// Defines a function that returns one shared string, built on its first call and valid until the
// program ends. The literal may consist of several adjacent pieces, which the compiler joins, and
// commas inside the quotes do not split the macro's arguments.
#define ORVO_FIXED_TEXT(name, literal)                                                                                 \
    const QString& name()                                                                                              \
    {                                                                                                                  \
        static const QString text = QStringLiteral(literal);                                                           \
        return text;                                                                                                   \
    }

// Each name has to match a declaration in the header, since a misspelt one would define a new
// function and leave the declared one undefined until linking. The macro is undefined after the
// last use to keep it out of later code.
ORVO_FIXED_TEXT(
    selectionMoved, "The selection no longer matches the displayed status. Refresh and select the files again.")
ORVO_FIXED_TEXT(
    notRestoredFromIndex, "Git could not restore the selected files from the index. Nothing else was changed.")
ORVO_FIXED_TEXT(
    untrackedNotDeleted, "Git could not delete the selected untracked files. Tracked files were already restored.")
ORVO_FIXED_TEXT(wholeFilesStaged, "Selected whole files staged. Review the staged result before committing.")
ORVO_FIXED_TEXT(filesUnstaged, "Selected files unstaged; working files kept.")
ORVO_FIXED_TEXT(filesNotUpdated, "Git could not update the selected files. The original index is unchanged.")
ORVO_FIXED_TEXT(
    attributesNotVerified, "Git could not verify the selected file attributes. Refresh before trying again.")
ORVO_FIXED_TEXT(lfsNotSetUp,
    "Git LFS is not set up for Git, so Git would stage these files themselves instead of their pointers. Install Git "
    "LFS if it is missing, run git lfs install, then stage them again.")
ORVO_FIXED_TEXT(nestedRepository,
    "A folder that is a repository of its own is staged only as a submodule .gitmodules lists. The original index is "
    "unchanged.")

#undef ORVO_FIXED_TEXT

} // namespace Orvo::Domain::IndexOutcomeText
