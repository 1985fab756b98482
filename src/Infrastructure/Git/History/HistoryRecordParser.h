#pragma once

#include <QByteArrayView>

#include <span>

namespace Orvo::Infrastructure {

// The history record of git's log and show formats: fields separated by single NUL bytes.
//
// The page reader's format (nine fields): "%H" id, "%P" parents, "%an" recorded author name,
// "%ae" recorded e-mail, "%aI" author date, "%D" decorations, "%aN" mailmapped name, "%aE" mailmapped
// e-mail, "%B" raw body. The details reader's format (six fields): "%H", "%P", "%aN", "%aE", "%aI", "%B".
class HistoryRecordParser {
public:
    HistoryRecordParser() = delete;

    // Index of each field in the page reader's format.
    enum PageField { Id = 0, Parents, RecordedName, RecordedEmail, Date, Decorations, Name, Email, Body, PageFields };

    // Fills every entry of `fields` with one field of the record: all but the last end at the next
    // NUL; the last runs to the end of the record (so it may be empty, and any later NUL stays in
    // it). Throws FormatException "Incomplete history record." when a NUL is missing.
    static void fields(QByteArrayView record, std::span<QByteArrayView> fields);
};

} // namespace Orvo::Infrastructure
