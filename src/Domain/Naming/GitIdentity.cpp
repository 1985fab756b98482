/*
 * Converts between an identity and its "Name <email>" text, and compares identities by address.
 */
#include "Domain/Naming/GitIdentity.h"

namespace Orvo::Domain {

QString GitIdentity::display() const
{
    return name + QLatin1String(" <") + email + QLatin1Char('>');
}

std::optional<GitIdentity> GitIdentity::parse(QStringView text)
{
    const QStringView trimmed = text.trimmed();
    const qsizetype open = trimmed.indexOf(u'<');
    if (open < 0 || !trimmed.endsWith(u'>'))
        return std::nullopt;
    // Tests the untrimmed text, so even a line break at the very end, which trimming would hide,
    // makes the text unusable.
    if (text.contains(u'\r') || text.contains(u'\n'))
        return std::nullopt;
    const QStringView name = trimmed.left(open).trimmed();
    // For "A <a@b>" the size is 7 and open is 2, so 3 characters are taken from index 3: "a@b".
    const QStringView email = trimmed.mid(open + 1, trimmed.size() - open - 2);
    if (name.isEmpty() || !email.contains(u'@'))
        return std::nullopt;
    // Catches "A <a@b> <c@d>", which passes the tests above because it also ends in ">".
    for (const QStringView part : { name, email }) {
        if (part.contains(u'<') || part.contains(u'>'))
            return std::nullopt;
    }
    return GitIdentity { .name = name.toString(), .email = email.toString() };
}

bool GitIdentity::isSamePerson(const GitIdentity& other) const
{
    return email.compare(other.email, Qt::CaseInsensitive) == 0;
}

} // namespace Orvo::Domain
