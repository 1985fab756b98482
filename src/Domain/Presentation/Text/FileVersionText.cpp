/*
 * Builds the sentences that tell how saving, restoring or undoing one file's version ended, and
 * the warning shown before a restore replaces uncommitted work. Functions that take a path or
 * commit id assemble a new string on each call; the fixed sentences are built once and handed out
 * by reference. Nothing here looks at the repository or keeps a result, so the caller has to
 * choose the sentence that fits what happened.
 */
#include "Domain/Presentation/Text/FileVersionText.h"

#include "Domain/Paths/GitObjectId.h"

namespace Orvo::Domain::FileVersionText {

QString saved(const QString& path, const QString& commitId, const QString& destination)
{
    // The id goes through GitObjectId::shortId while both paths are inserted unchanged, so they
    // must arrive ready for display.
    return QStringLiteral("Saved ") + path + QStringLiteral(" from ") + GitObjectId::shortId(commitId, 7)
        + QStringLiteral(" as ") + destination + QLatin1Char('.');
}

QString notSaved(const QString& path)
{
    return path + QStringLiteral(" could not be saved.");
}

QString restored(const QString& path, const QString& commitId)
{
    return QStringLiteral("Restored ") + path + QStringLiteral(" from ") + GitObjectId::shortId(commitId, 7)
        + QLatin1Char('.');
}

QString filesInTheWay(const QString& paths)
{
    // The paths come as one joined text, so the same sentence serves one file or several: "a.txt,
    // b.txt" ends up between the colon and the full stop.
    return QStringLiteral("Files with changes are where the restored file goes: ") + paths
        + QStringLiteral(". Git would delete them; move or delete them first.");
}

QString reverted(const QString& path, const QString& commitId)
{
    // The sentence names the commit before the path, the reverse of the parameters: "Undid the
    // changes 1a2b3c4 made to a.txt."
    return QStringLiteral("Undid the changes ") + GitObjectId::shortId(commitId, 7) + QStringLiteral(" made to ") + path
        + QLatin1Char('.');
}

QString alreadyRestored(const QString& path, const QString& commitId)
{
    return path + QStringLiteral(" already has the content it has in ") + GitObjectId::shortId(commitId, 7)
        + QStringLiteral("; nothing changed.");
}

const QString& notRestored()
{
    // Initialised on the first call, once even if threads race for it, and alive until the program
    // ends, so callers may keep the reference.
    static const QString text = QStringLiteral("The file could not be restored.");
    return text;
}

QString folderNow(const QString& path)
{
    return path
        + QStringLiteral(" is a folder now, so the changes could not be undone. Move or rename the folder first.");
}

const QString& commitToUndoGone()
{
    static const QString text
        = QStringLiteral("The commit whose changes to undo is no longer available. Refresh and choose it again.");
    return text;
}

// The commit id comes first here, while the other functions of this file that take both put the
// path first. Both are QString, so swapped arguments would compile.
QString onlyExecutableBit(const QString& commitId, const QString& path)
{
    return GitObjectId::shortId(commitId, 7) + QStringLiteral(" only set or cleared the executable bit of ") + path
        + QStringLiteral(", which this repository does not keep in the working tree (core.fileMode is false); nothing "
                         "changed.");
}

const QString& changedInTheSameLines()
{
    static const QString text
        = QStringLiteral("The changes could not be undone: the file has changed in the same lines since.");
    return text;
}

QString changesGone(const QString& path, const QString& commitId)
{
    return path + QStringLiteral(" no longer has the changes ") + GitObjectId::shortId(commitId, 7)
        + QStringLiteral(" made; nothing changed.");
}

QString restoreQuestion(const QString& path, const QString& commitId)
{
    return path + QStringLiteral(" has changes that are not committed. Restoring it from ")
        + GitObjectId::shortId(commitId, 7) + QStringLiteral(" replaces them.");
}

} // namespace Orvo::Domain::FileVersionText
