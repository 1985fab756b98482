/*
 * Builds the user-facing sentences about recovery indexes and index.lock. Fixed sentences live in
 * function-local statics and are returned by const reference, so callers share one string for the
 * life of the program. Sentences that carry a name, path or count are put together on each call
 * and returned by value. Nothing here touches the disk or checks that what a sentence claims is
 * true; the caller picks the one that fits.
 */
#include "Domain/Presentation/Text/RecoveryIndexText.h"

namespace Orvo::Domain::RecoveryIndexText {

const QString& keeping()
{
    static const QString text = QStringLiteral("Keeping the recovery index for review…");
    return text;
}

const QString& discarding()
{
    static const QString text = QStringLiteral("Discarding the recovery index…");
    return text;
}

QString kept(const QStringList& paths)
{
    // Expects at least one path: an empty list would take the plural branch and name nothing.
    if (paths.size() == 1)
        return QStringLiteral("Kept the recovery index for review as ") + paths.first() + u'.';
    return QStringLiteral("Kept the recovery indexes for review as ") + paths.join(QStringLiteral(", ")) + u'.';
}

QString discarded(qsizetype count)
{
    // Singular for exactly 1, so a count of 0 reads "Discarded 0 recovery indexes."
    if (count == 1)
        return QStringLiteral("Discarded the recovery index.");
    return QStringLiteral("Discarded %1 recovery indexes.").arg(count);
}

QString discardQuestion(const QStringList& names, bool withLock)
{
    // Without names withLock is ignored, since the question is then about the lock itself.
    if (names.isEmpty())
        return QStringLiteral("Remove index.lock from the Git directory?");
    // Starts with a space and follows the last name directly: names a and b with the lock read
    // "Delete the recovery indexes a, b and index.lock from the Git directory?"
    const QString lock = withLock ? QStringLiteral(" and index.lock") : QString();
    if (names.size() == 1)
        return QStringLiteral("Delete the recovery index ") + names.first() + lock
            + QStringLiteral(" from the Git directory?");
    return QStringLiteral("Delete the recovery indexes ") + names.join(QStringLiteral(", ")) + lock
        + QStringLiteral(" from the Git directory?");
}

QString lockKept(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("The empty index.lock beside it was deleted.");
    return QStringLiteral("index.lock was kept beside it as ") + path + u'.';
}

const QString& lockRemoved()
{
    static const QString text = QStringLiteral("Removed index.lock from the Git directory.");
    return text;
}

const QString& removingLock()
{
    static const QString text = QStringLiteral("Removing index.lock…");
    return text;
}

const QString& lockLeft()
{
    static const QString text = QStringLiteral(
        "A Git program that is no longer running left index.lock in the Git directory, so Git cannot change the index. "
        "Remove the lock to write to this repository again.");
    return text;
}

QString lockHeld(const QString& program)
{
    return QStringLiteral("index.lock in the Git directory is held by ") + program
        + QStringLiteral(", which is still running, so Git cannot change the index until it ends. Orvo leaves the lock "
                         "alone.");
}

const QString& lockInUse()
{
    static const QString text = QStringLiteral(
        "index.lock in the Git directory is in use again or changed since it was shown, so Orvo left it alone. Refresh "
        "and try again.");
    return text;
}

const QString& changed()
{
    static const QString text = QStringLiteral(
        "The recovery indexes in the Git directory changed since they were shown. Review the refreshed repository "
        "before trying again.");
    return text;
}

QString failed(bool keeping, const QString& name, const QString& reason, const QString& done)
{
    // The two-argument arg() fills both places in one pass, so a name that itself contains "%2" is
    // not replaced by the reason, as it would be with two chained calls.
    const QString sentence = (keeping ? QStringLiteral("The recovery index %1 could not be kept for review: %2.")
                                      : QStringLiteral("The recovery index %1 could not be deleted: %2."))
                                 .arg(name, reason);
    return done.isEmpty() ? sentence : done + u' ' + sentence;
}

} // namespace Orvo::Domain::RecoveryIndexText
