/*
 * Supplies two complete sets of diff pane messages, one for the working tree and one for a commit,
 * each built at its first call and shared by reference afterwards.
 */
#include "Domain/Presentation/Text/DiffMessages.h"

namespace Orvo::Domain {

const DiffMessages& DiffMessages::workingTree()
{
    // Designated initializers must follow the declaration order of the fields, so reordering the
    // struct stops both sets from compiling. A field without a text here would be an empty string.
    static const DiffMessages messages { .empty = QStringLiteral("Select a file to see its changes."),
        .loading = QStringLiteral("Loading changes…"),
        .changed = QStringLiteral("Repository changed · waiting for current status…"),
        .cancelled = QStringLiteral("Preview interrupted. Select the file again or refresh."),
        .failed
        = QStringLiteral("This file could not be read. It may have changed or become unavailable. Refresh to retry.") };
    return messages;
}

const DiffMessages& DiffMessages::commit()
{
    static const DiffMessages messages { .empty = QStringLiteral("Select a changed file to see its diff."),
        .loading = QStringLiteral("Loading commit diff…"),
        .changed = QStringLiteral("Repository changed. Select a current commit."),
        .cancelled = QStringLiteral("Commit diff canceled."),
        .failed = QStringLiteral("The commit diff could not be read. Select the file again to retry.") };
    return messages;
}

} // namespace Orvo::Domain
