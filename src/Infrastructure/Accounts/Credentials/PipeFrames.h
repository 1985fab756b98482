#pragma once

#include "Domain/Threading/CancellationToken.h"

#include <QByteArray>
#include <QByteArrayView>

namespace Orvo::Infrastructure::PipeFrames {

// The most payload bytes one frame carries, so that neither end allocates more per message.
inline constexpr qsizetype maximumPayload = 16384;

// Writes one frame on the descriptor: the payload's length as 4 bytes little-endian, then the payload. A payload
// over the limit fails with InvalidDataException "IPC frame too large." before anything is written; a broken
// connection with IOException; a cancelled token with OperationCanceledException.
void write(int fd, QByteArrayView payload, const Domain::CancellationToken& token);

// Reads one frame from the descriptor and returns its payload. A length over the limit (also one with the top bit
// set) fails with InvalidDataException "Invalid IPC frame size."; the end of the stream before the frame is whole
// with IOException; a cancelled token with OperationCanceledException.
QByteArray read(int fd, const Domain::CancellationToken& token);

} // namespace Orvo::Infrastructure::PipeFrames
