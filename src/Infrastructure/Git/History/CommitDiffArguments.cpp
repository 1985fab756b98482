/*
 * Builds the diff-tree command line that compares a commit with its first parent, with the
 * caller's options ahead of the revisions.
 */
#include "Infrastructure/Git/History/CommitDiffArguments.h"

namespace Orvo::Infrastructure::CommitDiffArguments {

QStringList forCommit(
    const Domain::CommitDetails& details, const QStringList& extra, const std::optional<QStringList>& paths)
{
    QStringList arguments { QStringLiteral("diff-tree"), QStringLiteral("-r"), QStringLiteral("--no-commit-id"),
        QStringLiteral("--no-ext-diff"), QStringLiteral("--no-textconv"), QStringLiteral("--no-color"),
        QStringLiteral("--ignore-submodules=none") };
    arguments += extra;
    // diff-tree prints nothing for a commit without parents unless --root is given, which lists
    // its files as added. Naming the first parent gives a merge an ordinary two-tree diff.
    if (details.parents().isEmpty())
        arguments += QStringLiteral("--root");
    else
        arguments += details.parents().first();
    arguments += details.commit.id;
    arguments += QStringLiteral("--");
    if (paths)
        arguments += *paths;
    return arguments;
}

} // namespace Orvo::Infrastructure::CommitDiffArguments
