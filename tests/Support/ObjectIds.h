#pragma once

#include <QString>

namespace Orvo::Tests {

// A full object id whose short form, its first seven characters, reads "0123456".
inline const QString sampleObjectId = QStringLiteral("0123456789abcdef0123456789abcdef01234567");

// The head commit of a made-up repository, and another commit of it.
inline const QString sampleHeadId = QStringLiteral("1111111111111111111111111111111111111111");
inline const QString sampleOtherId = QStringLiteral("2222222222222222222222222222222222222222");

} // namespace Orvo::Tests
