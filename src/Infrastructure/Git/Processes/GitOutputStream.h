#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QtGlobal>

namespace Orvo::Infrastructure {

// Standard output of a running git, read as it arrives.
class GitOutputStream {
public:
    virtual ~GitOutputStream() = default;
    // Blocks until at least one byte is available; returns 0 at the end of the stream.
    // Throws OperationCanceledException when the token is cancelled.
    virtual qint64 read(char* buffer, qint64 size, const Domain::CancellationToken& token) = 0;
};

} // namespace Orvo::Infrastructure
