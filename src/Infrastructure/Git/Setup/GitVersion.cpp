#include "Infrastructure/Git/Setup/GitVersion.h"

#include "Domain/Errors/RepositoryException.h"

#include <QStringList>

#include <limits>
#include <optional>

namespace Orvo::Infrastructure {

namespace {

// Decimal digits only, no sign, no white space; fits in 32 bits.
std::optional<int> digits(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return static_cast<int>(value);
}

int part(QStringView text)
{
    const std::optional<int> value = digits(text);
    if (!value)
        throw Domain::RepositoryException(Domain::RepositoryError::InvalidGitVersion);
    return *value;
}

} // namespace

Domain::GitVersionNumber GitVersion::parse(const QString& line)
{
    static const QString prefix = QStringLiteral("git version ");
    if (!line.startsWith(prefix))
        throw Domain::RepositoryException(Domain::RepositoryError::InvalidGitVersion);
    const QList<QStringView> parts = QStringView(line).sliced(prefix.size()).split(u'.');
    if (parts.size() < 3)
        throw Domain::RepositoryException(Domain::RepositoryError::InvalidGitVersion);

    Domain::GitVersionNumber version;
    version.major = part(parts[0]);
    version.minor = part(parts[1]);
    const QStringView third = parts[2];
    if (third == u"GIT") {
        version.patch = 0;
    } else {
        qsizetype count = 0;
        while (count < third.size() && third[count] >= u'0' && third[count] <= u'9')
            ++count;
        version.patch = part(third.first(count));
    }
    return version;
}

} // namespace Orvo::Infrastructure
