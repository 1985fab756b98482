#pragma once

#include <QString>
#include <QtGlobal>

namespace Orvo::Domain::Counted {

// Counts, numbers and sizes inside sentences, always in the invariant format whatever the user's
// regional settings: digits 0-9, "." as decimal point, "," as group separator.

// "1 file", "0 files", "1234 files": a plain integer, the noun, and "s" unless the count is exactly 1.
QString of(qint64 count, const QString& noun);
// 1234567 -> "1,234,567".
QString grouped(qint64 number);
// Whole kibibytes, truncated: 5000 -> "4 KB".
QString kilobytes(qint64 bytes);
// Whole mebibytes, truncated: 5242880 -> "5 MB".
QString megabytes(qint64 bytes);
// "1 byte", "512 bytes", "1.5 KB", "1024 KB", "1 MB", "1.5 GB".
QString size(qint64 bytes);
// The quotient with at most one decimal digit, rounded half away from zero: 1.25 -> "1.3", 2.0 -> "2".
QString unit(qint64 value, qint64 divisor);
// "1 file has uncommitted changes.", "3 files have uncommitted changes."
QString uncommitted(qint64 files);
// "1 file is in conflict.", "2 files are in conflict."
QString inConflict(qint64 files);

} // namespace Orvo::Domain::Counted
