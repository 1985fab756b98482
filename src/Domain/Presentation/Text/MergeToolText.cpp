/*
 * Supplies the user-facing sentences for opening a conflicted file in a merge tool and for
 * aborting a merge. The fixed sentences come from one macro that expands to an accessor returning
 * a shared string. The sentence that names leftover files is assembled on call and returned by
 * value, so it stands outside the macro. Nothing here reads repository state: callers pick the
 * sentence that matches the outcome they found.
 */
#include "Domain/Presentation/Text/MergeToolText.h"

namespace Orvo::Domain::MergeToolText {

// The function-local static is built on the first call, with initialisation that C++ makes
// thread-safe, and later calls return the same object. The argument must be a string literal,
// because QStringLiteral encodes it at compile time; adjacent literals are joined first, so long
// sentences can span lines.
#define ORVO_MERGE_TOOL_TEXT(name, literal)                                                                            \
    const QString& name()                                                                                              \
    {                                                                                                                  \
        static const QString text = QStringLiteral(literal);                                                           \
        return text;                                                                                                   \
    }

ORVO_MERGE_TOOL_TEXT(
    linkNotOpened, "A symbolic link or junction cannot be opened as a conflict file. Use your Git tools.")
ORVO_MERGE_TOOL_TEXT(noWorkingFile,
    "This conflict has no working file. Restore the desired version or stage the deletion; a tool needs an existing "
    "file.")
ORVO_MERGE_TOOL_TEXT(toolNotConfigured, "Configure Git merge.guitool or merge.tool before opening a merge tool.")
ORVO_MERGE_TOOL_TEXT(
    toolNeedsTerminal, "The configured merge tool needs a terminal. Configure a graphical Git merge.guitool.")
ORVO_MERGE_TOOL_TEXT(stateChangedWhileOpen,
    "Repository state changed while the tool was open. Review the refreshed state before continuing.")
ORVO_MERGE_TOOL_TEXT(
    toolInterrupted, "The tool was interrupted. Working-file edits are kept; review them before staging.")
ORVO_MERGE_TOOL_TEXT(
    toolFailed, "The tool failed. Review any working-file edits and the Git tool configuration before retrying.")
QString copiesLeft(const QStringList& names)
{
    // The names are joined in the order given: "a.txt" and "b.txt" read "a.txt, b.txt", and a
    // single name gets no comma. The list needs at least one name for the sentence to make sense.
    return QStringLiteral("Git's merge tool stopped before it removed its copies of the file: ")
        + names.join(QStringLiteral(", ")) + QStringLiteral(". Review them, then delete them.");
}

ORVO_MERGE_TOOL_TEXT(toolReturned, "The tool returned. Review the working file, then explicitly stage its resolution.")
ORVO_MERGE_TOOL_TEXT(toolNotVerified,
    "The repository could not be verified after the tool returned. Review the working files and merge state before "
    "continuing.")
ORVO_MERGE_TOOL_TEXT(abortNotVerified,
    "The abort outcome could not be verified. Review HEAD, merge state and working files before continuing.")
ORVO_MERGE_TOOL_TEXT(abortNotProved,
    "Merge abort did not complete verifiably. Review the refreshed files and merge state in your Git tools before "
    "continuing.")
ORVO_MERGE_TOOL_TEXT(abortVerifiedAfterInterruption, "Merge abort completed and was verified after interruption.")
ORVO_MERGE_TOOL_TEXT(aborted, "Merge aborted. Git restored the pre-merge index; review the remaining working files.")

#undef ORVO_MERGE_TOOL_TEXT

} // namespace Orvo::Domain::MergeToolText
