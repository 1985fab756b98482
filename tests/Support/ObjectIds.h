#pragma once

#include <QString>

namespace Orvo::Tests {

// A full object id whose short form, its first seven characters, reads "0123456".
inline const QString sampleObjectId = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
// Another full object id, which differs from the sample one from its first character on.
inline const QString anotherObjectId = QStringLiteral("89abcdef0123456789abcdef0123456789abcdef");

// The head commit of a made-up repository, and another commit of it.
inline const QString sampleHeadId = QStringLiteral("1111111111111111111111111111111111111111");
inline const QString sampleOtherId = QStringLiteral("2222222222222222222222222222222222222222");

// The id git writes where there is no object: forty zeros.
inline const QString nullObjectId = QString(40, u'0');

} // namespace Orvo::Tests
