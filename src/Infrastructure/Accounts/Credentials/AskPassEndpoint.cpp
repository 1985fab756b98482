#include "Infrastructure/Accounts/Credentials/AskPassEndpoint.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/SystemErrors.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>

namespace Orvo::Infrastructure::AskPassEndpoint {

namespace {

// The folder is a directory (not a symbolic link) of this user's that no one else may enter.
void checkPrivate(const QByteArray& folder)
{
    struct stat status { };
    if (::lstat(folder.constData(), &status) != 0)
        Domain::SystemErrors::throwForPath(errno, QString::fromLocal8Bit(folder));
    if (!S_ISDIR(status.st_mode))
        throw Domain::IOException(QStringLiteral("The runtime folder is not a directory."));
    if (status.st_uid != ::geteuid() || (status.st_mode & 0077) != 0)
        throw Domain::AccessDeniedException(QStringLiteral("The runtime folder is not private to this user."));
}

// Without a desktop session's folder, one made as the desktop would: "orvo-runtime-<uid>" in the user's temporary
// folder ($TMPDIR, else /tmp), created with mode 0700 when missing and checked like any other before use.
QByteArray madeRuntimeFolder()
{
    QByteArray temporary = qgetenv("TMPDIR");
    if (temporary.isEmpty() || !temporary.startsWith('/'))
        temporary = QByteArrayLiteral("/tmp");
    while (temporary.size() > 1 && temporary.endsWith('/'))
        temporary.chop(1);
    const QByteArray folder = temporary + "/orvo-runtime-" + QByteArray::number(::geteuid());
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        Domain::SystemErrors::throwForPath(errno, QString::fromLocal8Bit(folder));
    return folder;
}

} // namespace

QByteArray runtimeFolder()
{
    QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = madeRuntimeFolder();
    if (!folder.startsWith('/'))
        throw Domain::IOException(QStringLiteral("No private runtime folder is available."));
    checkPrivate(folder);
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
