/*
 * Words the results of resolving, failing to resolve and reopening a merge conflict. The overloads
 * that take an int choice turn it into words through side() and pass it to the QString overloads,
 * so each sentence is written once, whichever way the side is named. The fixed messages are
 * function-local statics, built at the first call and handed out by reference from then on.
 */
#include "Domain/Presentation/Text/ConflictOutcomeText.h"

namespace Orvo::Domain::ConflictOutcomeText {

QString side(int choice)
{
    switch (choice) {
    case 0: return QStringLiteral("mine");
    case 1: return QStringLiteral("theirs");
    // No number is rejected: 2 lands here, and so would -1.
    default: return QStringLiteral("both sides");
    }
}

QString resolvedWith(const QString& path, int choice)
{
    // side() returns a QString, which selects the other overload, so this is not a recursion.
    return resolvedWith(path, side(choice));
}

QString resolvedWith(const QString& path, const QString& side)
{
    return path + QStringLiteral(" resolved with ") + side + QLatin1Char('.');
}

QString resolvedAsDeleted(const QString& path, int choice)
{
    return resolvedAsDeleted(path, side(choice));
}

QString resolvedAsDeleted(const QString& path, const QString& side)
{
    // With choice 1 and the path "a.txt" this gives "a.txt resolved as deleted, as theirs had it."
    return path + QStringLiteral(" resolved as deleted, as ") + side + QStringLiteral(" had it.");
}

QString blockUses(int index, int count, const QString& path, int choice)
{
    return blockUses(index, count, path, side(choice));
}

QString blockUses(int index, int count, const QString& path, const QString& side)
{
    // The index is printed unchanged, so the caller passes a position counted from 1. The parts
    // are joined with + instead of placeholders, so a path that contains "%1" stays as it is.
    return QStringLiteral("Conflict ") + QString::number(index) + QStringLiteral(" of ") + QString::number(count)
        + QStringLiteral(" in ") + path + QStringLiteral(" now uses ") + side + QLatin1Char('.');
}

QString markersStillThere(const QString& path)
{
    return path
        + QStringLiteral(" still contains conflict markers. Choose a side for each block or edit the file, then mark "
                         "it as resolved.");
}

const QString& sidesNotListed()
{
    static const QString text
        = QStringLiteral("Git could not list the sides of this conflict. The original index is unchanged.");
    return text;
}

const QString& sideNotTaken()
{
    static const QString text
        = QStringLiteral("Git could not resolve the file with that side. The original index is unchanged.");
    return text;
}

const QString& notPlainFile()
{
    static const QString text
        = QStringLiteral("The conflicted file is not a plain file any more. Refresh and look at it again.");
    return text;
}

const QString& changedSinceShown()
{
    static const QString text
        = QStringLiteral("The file changed since it was shown. Look at its conflicts again before choosing.");
    return text;
}

const QString& blocksChanged()
{
    static const QString text
        = QStringLiteral("The conflicts in this file changed. Look at them again before choosing.");
    return text;
}

const QString& notReopened()
{
    static const QString text = QStringLiteral(
        "Git could not bring the conflict back. Only a conflict resolved in this merge can be opened again.");
    return text;
}

QString inConflictAgain(const QString& path)
{
    return path + QStringLiteral(" is in conflict again.");
}

QString versionPutBack(const QString& path)
{
    return QStringLiteral("Your version of ") + path + QStringLiteral(" was put back.");
}

QString versionKept(const QString& path, const QString& kept)
{
    return QStringLiteral("Your version of ") + path + QStringLiteral(" was kept as ") + kept + QLatin1Char('.');
}

QString copiesStillKept(const QStringList& copies)
{
    // An empty list is not treated apart and would give the opening words followed by the period,
    // so the sentence makes sense only with at least one copy.
    return QStringLiteral("Copies of your versions are still kept: ") + copies.join(QStringLiteral(", "))
        + QLatin1Char('.');
}

} // namespace Orvo::Domain::ConflictOutcomeText
