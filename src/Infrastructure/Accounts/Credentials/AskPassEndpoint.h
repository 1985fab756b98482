#pragma once

#include <QByteArray>
#include <QString>

namespace Orvo::Infrastructure::AskPassEndpoint {

// The per-user runtime folder that holds the askpass sockets: $XDG_RUNTIME_DIR, or when it is not set (no desktop
// session) "orvo-runtime-<uid>" in the user's temporary folder ($TMPDIR, else /tmp), made with mode 0700 when
// missing. Either must be a directory (not a symbolic link) owned by this user and open to no one else (mode 0700).
// Fails with IOException when the variable is not an absolute path or the folder cannot be read or made, and
// AccessDeniedException when it belongs to another user or others may enter it.
QByteArray runtimeFolder();

// The socket of a pipe name inside the runtime folder (checked as above). Fails with IOException when the path
// does not fit a socket address.
QByteArray socketPath(const QString& pipeName);

// Whether the process at the other end of a connected local socket runs as this process's user.
bool peerIsThisUser(int fd) noexcept;

} // namespace Orvo::Infrastructure::AskPassEndpoint
