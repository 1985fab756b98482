#pragma once

#include <QByteArray>
#include <QString>

namespace Orvo::Infrastructure::AskPassEndpoint {

// The per-user runtime folder that holds the askpass sockets: $XDG_RUNTIME_DIR, which must be a directory (not a
// symbolic link) owned by this user and open to no one else (mode 0700). Fails with IOException when the variable
// is missing or the folder cannot be read, and AccessDeniedException when it belongs to another user or others
// may enter it.
QByteArray runtimeFolder();

// The socket of a pipe name inside the runtime folder (checked as above). Fails with IOException when the path
// does not fit a socket address.
QByteArray socketPath(const QString& pipeName);

// Whether the process at the other end of a connected local socket runs as this process's user.
bool peerIsThisUser(int fd) noexcept;

} // namespace Orvo::Infrastructure::AskPassEndpoint
