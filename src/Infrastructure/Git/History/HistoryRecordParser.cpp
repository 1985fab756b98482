/*
 * Cuts a record into views at its NUL bytes without copying, so the fields are valid only as long
 * as the record's bytes.
 */
#include "Infrastructure/Git/History/HistoryRecordParser.h"

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Infrastructure {

void HistoryRecordParser::fields(QByteArrayView record, std::span<QByteArrayView> fields)
{
    if (fields.empty())
        return;
    qsizetype start = 0;
    // Nine entries take eight NULs; the ninth entry is set below.
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
        const qsizetype end = record.indexOf('\0', start);
        if (end < 0)
            throw Domain::FormatException(QStringLiteral("Incomplete history record."));
        fields[i] = record.sliced(start, end - start);
        start = end + 1;
    }
    fields.back() = record.sliced(start);
}

} // namespace Orvo::Infrastructure
