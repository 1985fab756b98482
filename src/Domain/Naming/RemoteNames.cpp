/*
 * Checks the name for a new remote, first by the rules for ref names and then against the existing
 * remotes. overlap() decides whether two names clash, taken() finds the first clash in list order,
 * and error() puts it into words.
 */
#include "Domain/Naming/RemoteNames.h"

#include "Domain/Naming/RefNames.h"

namespace Orvo::Domain::RemoteNames {

QString error(QStringView name, const QStringList& existing)
{
    // RefNames::error() needs a name that is not empty, so this test comes first.
    if (name.isEmpty())
        return QStringLiteral("Enter a remote name such as origin.");
    QString refError = RefNames::error(name, u"remote");
    if (!refError.isEmpty())
        return refError;
    if (const auto other = taken(name, existing)) {
        if (other->compare(name, Qt::CaseInsensitive) == 0)
            return QLatin1String("A remote named ") + *other + QLatin1String(" already exists. Choose another name.");
        return QLatin1String("Remote ") + *other
            + QLatin1String(" would share its remote-tracking branches with this name. Choose another name.");
    }
    return QString();
}

std::optional<QString> taken(QStringView name, const QStringList& existing)
{
    for (const QString& other : existing) {
        if (overlap(name, other))
            return other;
    }
    return std::nullopt;
}

bool overlap(QStringView name, QStringView other)
{
    const auto begins = [](QStringView longer, QStringView shorter) {
        // longer + "/" begins with shorter + "/".
        if (shorter.size() > longer.size())
            return false;
        // The character after the shared start must be a slash: "origin/fork" overlaps "origin",
        // "origin2" does not. Equal sizes are tested first, which keeps the index inside longer.
        return longer.startsWith(shorter, Qt::CaseInsensitive)
            && (longer.size() == shorter.size() || longer[shorter.size()] == u'/');
    };
    return begins(name, other) || begins(other, name);
}

bool isValid(QStringView name)
{
    // With no existing names only the form of the name is judged, not clashes with other remotes.
    return error(name, QStringList()).isEmpty();
}

} // namespace Orvo::Domain::RemoteNames
