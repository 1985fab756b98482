#include "Infrastructure/Accounts/Credentials/AskPassEndpoint.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

namespace Orvo::Infrastructure::AskPassEndpoint {

QByteArray runtimeFolder()
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !folder.startsWith('/'))
        throw Domain::IOException(QStringLiteral("No private runtime folder is available."));
    struct stat status { };
    if (::lstat(folder.constData(), &status) != 0)
        Domain::SystemErrors::throwForPath(errno, QString::fromLocal8Bit(folder));
    if (!S_ISDIR(status.st_mode))
        throw Domain::IOException(QStringLiteral("The runtime folder is not a directory."));
    if (status.st_uid != ::geteuid() || (status.st_mode & 0077) != 0)
        throw Domain::AccessDeniedException(QStringLiteral("The runtime folder is not private to this user."));
    return folder;
}

QByteArray socketPath(const QString& pipeName)
{
    QByteArray path = runtimeFolder();
    if (!path.endsWith('/'))
        path.append('/');
    path.append(pipeName.toUtf8());
    if (path.size() >= static_cast<qsizetype>(sizeof(sockaddr_un::sun_path)))
        throw Domain::IOException(QStringLiteral("The runtime folder's path is too long for a socket."));
    return path;
}

bool peerIsThisUser(int fd) noexcept
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return false;
    return credentials.uid == ::geteuid();
}

} // namespace Orvo::Infrastructure::AskPassEndpoint
