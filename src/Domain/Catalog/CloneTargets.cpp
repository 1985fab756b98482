#include "Domain/Catalog/CloneTargets.h"

#include "Domain/Sync/RemoteUrls.h"

namespace Orvo::Domain {

namespace {

// The folder that holds the path; the empty text when there is none.
QString parentOf(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || path == QLatin1String("/"))
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString lastComponent(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

QString joined(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

bool forbidden(QChar character)
{
    static const QString set = QStringLiteral("<>:\"/\\|?*");
    return character.unicode() < 0x20 || character.unicode() == 0x7F || set.contains(character);
}

} // namespace

QString CloneTargets::suggest(const QString& address, const QString& fallbackOwner, const QString& fallbackName,
    const QList<RepositoryEntry>& entries, const QString& home)
{
    const QString owner = RemoteUrls::owner(address).value_or(fallbackOwner);
    const QString name = RemoteUrls::name(address).value_or(fallbackName);
    return joined(joined(root(entries, home), safe(owner)), safe(name));
}

QString CloneTargets::root(const QList<RepositoryEntry>& entries, const QString& home)
{
    const QList<RepositoryEntry> ordered = RepositoryEntry::inDisplayOrder(entries);
    if (!ordered.isEmpty()) {
        const RepositoryEntry& latest = ordered.constFirst();
        const QString parent = parentOf(latest.path);
        if (!parent.isEmpty()) {
            const std::optional<QString> owner
                = latest.remoteUrl ? RemoteUrls::owner(*latest.remoteUrl) : std::optional<QString>();
            const QString holder = parentOf(parent);
            if (owner && owner->compare(lastComponent(parent), Qt::CaseInsensitive) == 0 && !holder.isEmpty())
                return holder;
            return parent;
        }
    }
    return joined(home, QStringLiteral("Repos"));
}

QString CloneTargets::safe(const QString& name)
{
    QString result = name;
    for (QChar& character : result) {
        if (forbidden(character))
            character = QLatin1Char('-');
    }
    result = result.trimmed();
    if (result.isEmpty() || result == QLatin1String(".") || result == QLatin1String(".."))
        return QStringLiteral("repository");
    return result;
}

} // namespace Orvo::Domain
