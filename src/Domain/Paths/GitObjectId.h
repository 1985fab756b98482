#pragma once

#include <QByteArrayView>
#include <QString>

namespace Orvo::Domain {

// Object ids are plain hexadecimal text (40 or 64 digits); these are their rules.
namespace GitObjectId {
bool isValid(QStringView id);
bool isValid(QByteArrayView id);
bool isAbbreviation(QStringView id);
bool isZero(QStringView id);
QString shortId(const QString& id, int count = 7);
// Throws FormatException("Invalid object ID.") when the id is not valid.
void validate(QStringView id);
} // namespace GitObjectId

// Local folder paths, compared ordinally (case-sensitive file systems).
namespace LocalPaths {
QString key(const QString& folder);
bool same(const QString& left, const QString& right);
} // namespace LocalPaths

} // namespace Orvo::Domain
