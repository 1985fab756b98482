/*
 * Reads three numbers out of git's version line by checking the fixed prefix, splitting the rest
 * at dots and converting the first three parts. Whatever does not fit ends in the same
 * InvalidGitVersion exception, which GitLocator's probe turns into "no answer".
 */
#include "Infrastructure/Git/Setup/GitVersion.h"

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QStringList>

#include <optional>

namespace Orvo::Infrastructure {

namespace {

int part(QStringView text)
{
    // Decimal digits only, no sign, no white space; fits in 32 bits.
    const std::optional<int> value = GitBytes::decimal<int>(text).value;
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
    // "git version 2.44" is refused here. Parts after the third are ignored, as in
    // "2.43.0.windows.1".
    if (parts.size() < 3)
        throw Domain::RepositoryException(Domain::RepositoryError::InvalidGitVersion);

    Domain::GitVersionNumber version;
    version.major = part(parts[0]);
    version.minor = part(parts[1]);
    const QStringView third = parts[2];
    if (third == u"GIT") {
        version.patch = 0;
    } else {
        // Only the leading digits of the third part count: "1 (Vendor)" gives patch 1 and "0-rc1"
        // gives patch 0.
        qsizetype count = 0;
        while (count < third.size() && third[count] >= u'0' && third[count] <= u'9')
            ++count;
        version.patch = part(third.first(count));
    }
    return version;
}

} // namespace Orvo::Infrastructure
