#pragma once

#include <QString>
#include <QtGlobal>

namespace Orvo::Domain::Counted {

// Numbers inside sentences, always in the invariant format.
QString grouped(qint64 number); // 1024 -> "1,024"
QString kilobytes(qint64 bytes); // 65536 -> "64 KB"
QString megabytes(qint64 bytes); // 16777216 -> "16 MB"
// A byte count in the largest fitting unit, one decimal at most: "1 byte", "512 bytes", "1.5 KB", "1 MB", "1.5 GB".
QString size(qint64 bytes);

} // namespace Orvo::Domain::Counted
