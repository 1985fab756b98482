/*
 * Tests ref names against rules of git and Windows and strips known ref prefixes. error() goes
 * from the whole name to its parts between slashes and returns at the first broken rule, so the
 * order of its tests decides which sentence appears and lets later tests rely on earlier ones.
 * hasSafeCharacters() is a lighter check that shares only the test for spaces and control
 * characters.
 */
#include "Domain/Naming/RefNames.h"

#include <QChar>
#include <QList>

namespace Orvo::Domain::RefNames {

namespace {

constexpr QStringView forbiddenSequences[] = { u"..", u"//", u"@{" };

constexpr QStringView deviceNames[] = {
    u"CON",
    u"PRN",
    u"AUX",
    u"NUL",
    u"CONIN$",
    u"CONOUT$",
    u"COM0",
    u"LPT0",
    u"COM1",
    u"LPT1",
    u"COM2",
    u"LPT2",
    u"COM3",
    u"LPT3",
    u"COM4",
    u"LPT4",
    u"COM5",
    u"LPT5",
    u"COM6",
    u"LPT6",
    u"COM7",
    u"LPT7",
    u"COM8",
    u"LPT8",
    u"COM9",
    u"LPT9",
};

bool endsWithLock(QStringView text) noexcept
{
    // Case matters here: "a.lock" matches and "a.LOCK" does not.
    return text.size() >= 5 && text.endsWith(u".lock");
}

QString title(QStringView kind)
{
    if (kind.isEmpty())
        return QStringLiteral(" names");
    return kind.left(1).toString().toUpper() + kind.mid(1).toString() + QLatin1String(" names");
}

} // namespace

bool hasSpaceOrControl(QStringView text) noexcept
{
    for (const QChar c : text) {
        if (isControl(c.unicode()) || c.isSpace())
            return true;
    }
    return false;
}

bool hasSafeCharacters(QStringView text, qsizetype maximumLength) noexcept
{
    // A leading "-" is refused because git would read such an argument as an option.
    return !text.isEmpty() && text.size() <= maximumLength && !text.startsWith(u'-') && !hasSpaceOrControl(text);
}

QString error(QStringView name, QStringView kind)
{
    const QString k = kind.toString();
    if (hasSpaceOrControl(name))
        return title(kind) + QLatin1String(" cannot contain spaces.");
    // size() counts UTF-16 units, so a character that needs a surrogate pair, such as an emoji,
    // counts as two.
    if (name.size() > 255)
        return title(kind) + QLatin1String(" can have at most 255 characters.");
    if (name.startsWith(u'-') || name.startsWith(u'/') || name.endsWith(u'.') || name.endsWith(u'/')
        || endsWithLock(name))
        return QLatin1String("A ") + k
            + QLatin1String(" name cannot start with '-' or '/', or end with '/', '.' or '.lock'.");
    bool forbidden = false;
    for (const QStringView sequence : forbiddenSequences)
        forbidden = forbidden || name.contains(sequence);
    for (const QChar c : forbiddenCharacters)
        forbidden = forbidden || name.contains(c);
    if (forbidden)
        return title(kind) + QLatin1String(" cannot contain '..', '~', '^', ':', '?', '*', '[', '\\' or '@{'.");

    // Slashes at either end and "//" are already refused, so no part of a non-empty name is empty
    // here.
    const auto parts = name.split(u'/');
    for (const QStringView part : parts) {
        if (part.startsWith(u'.') || endsWithLock(part))
            return QLatin1String("Parts of a ") + k + QLatin1String(" name cannot start with '.' or end with '.lock'.");
    }
    // A separate loop, so that the rules above are tried on all parts before the Windows ones:
    // "a./.b" gets the sentence about the leading dot. The last part cannot fail here, because a
    // final "." was refused earlier.
    for (const QStringView part : parts) {
        if (part.endsWith(u'.'))
            return QLatin1String("Parts of a ") + k + QLatin1String(" name cannot end with '.' on Windows.");
    }
    for (const QStringView part : parts) {
        if (isDevice(part))
            return QLatin1String("Parts of a ") + k
                + QLatin1String(" name cannot be a name Windows keeps for a device, such as CON, NUL or COM1.");
    }
    return QString();
}

bool isDevice(QStringView part) noexcept
{
    // The stem ends at the first dot and is compared as a whole: "nul.tar.gz" counts as a device,
    // "console" does not.
    const qsizetype dot = part.indexOf(u'.');
    const QStringView stem = dot < 0 ? part : part.left(dot);
    for (const QStringView device : deviceNames) {
        if (stem.compare(device, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString remoteTrackingName(const QString& ref)
{
    static const QString prefix = QStringLiteral("refs/remotes/");
    return ref.startsWith(prefix) ? ref.mid(prefix.size()) : ref;
}

std::optional<QString> localBranch(QStringView ref)
{
    constexpr QStringView prefix = u"refs/heads/";
    if (!ref.startsWith(prefix))
        return std::nullopt;
    // A ref that is exactly "refs/heads/" gives a present but empty name.
    return ref.mid(prefix.size()).toString();
}

} // namespace Orvo::Domain::RefNames
