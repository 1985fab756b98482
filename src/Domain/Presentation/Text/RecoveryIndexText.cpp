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
    if (paths.size() == 1)
        return QStringLiteral("Kept the recovery index for review as ") + paths.first() + u'.';
    return QStringLiteral("Kept the recovery indexes for review as ") + paths.join(QStringLiteral(", ")) + u'.';
}

QString discarded(qsizetype count)
{
    if (count == 1)
        return QStringLiteral("Discarded the recovery index.");
    return QStringLiteral("Discarded %1 recovery indexes.").arg(count);
}

QString discardQuestion(const QStringList& names)
{
    if (names.size() == 1)
        return QStringLiteral("Delete the recovery index ") + names.first()
            + QStringLiteral(" from the Git directory?");
    return QStringLiteral("Delete the recovery indexes ") + names.join(QStringLiteral(", "))
        + QStringLiteral(" from the Git directory?");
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
    const QString sentence = (keeping ? QStringLiteral("The recovery index %1 could not be kept for review: %2.")
                                      : QStringLiteral("The recovery index %1 could not be deleted: %2."))
                                 .arg(name, reason);
    return done.isEmpty() ? sentence : done + u' ' + sentence;
}

} // namespace Orvo::Domain::RecoveryIndexText
