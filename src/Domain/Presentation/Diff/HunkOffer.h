#pragma once

#include "Domain/Diff/DiffBlocks.h"
#include "Domain/Diff/PatchLine.h"
#include "Domain/Presentation/Diff/DiffDocument.h"
#include "Domain/Status/FileStatus.h"

#include <QList>
#include <QString>

#include <optional>

namespace Orvo::Domain {

// The hunk button's content: the rows it acts on and the labels of its take and discard actions.
struct HunkTake {
    QList<int> lines;
    QString take;
    // Empty when discarding is not offered.
    QString discard;

    bool canDiscard() const { return !discard.isEmpty(); }

    bool operator==(const HunkTake& other) const = default;
};

// One context-menu entry of the diff view.
struct HunkMenuItem {
    QString header;
    QList<int> lines;
    // The entry discards rather than stages or unstages.
    bool discards = false;

    bool operator==(const HunkMenuItem& other) const = default;
};

// What the diff view hands to the command that runs a hunk action.
struct HunkChoice {
    DiffDocument document;
    QList<int> lines;

    bool operator==(const HunkChoice& other) const = default;
};

// The stage, unstage and discard actions a file diff offers for a whole change block or for chosen lines.
// Rows are indexes into the display lines of the presentation.
struct HunkOffer {
    // "Stage hunk" or "Unstage hunk"; empty when nothing is offered.
    QString hunk;
    // "Stage lines" or "Unstage lines".
    QString lines;
    // "Discard hunk", or empty.
    QString discardHunk;
    // "Discard lines", or empty.
    QString discardLines;
    // The actions take changes out of the index.
    bool unstages = false;

    // The icon of the hunk button: "minus" when unstaging, else "plus".
    QString icon() const;

    // The offer that offers nothing.
    static const HunkOffer& none();
    // The actions for a file on the index side (staged) or the working-tree side; allowed tells whether the
    // shown document is the complete text diff.
    static HunkOffer forFile(const FileStatus& file, bool staged, bool allowed);

    // The hunk button for the chosen rows, or the block under the pointer when no chosen row is in it.
    std::optional<HunkTake> button(
        const DisplayLines& rows, const QList<int>& chosen, const std::optional<DiffBlocks::Block>& pointed) const;
    // The context menu: the chosen lines and the block, each with its take and discard entry.
    QList<HunkMenuItem> menu(
        const DisplayLines& rows, const QList<int>& chosen, const std::optional<DiffBlocks::Block>& pointed) const;

    bool operator==(const HunkOffer& other) const = default;
};

} // namespace Orvo::Domain
