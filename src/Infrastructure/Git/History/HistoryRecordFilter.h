#pragma once

#include "Domain/History/HistoryCommit.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace Orvo::Infrastructure {

// Matches the page reader's history records against a search text and drops a number of matches
// (the pages before the one asked for). One per page read; not shared between threads.
class HistoryRecordFilter {
public:
    // skip: how many matching records to drop first.
    HistoryRecordFilter(QString text, int skip);

    // The record as a row with its refs, or nothing when it does not match or is dropped. Without a
    // text every record matches. Throws the format errors of the record parser and of CommitSummary.
    std::optional<Domain::HistoryCommit> match(QByteArrayView record);

    const QString& text() const { return text_; }
    int skip() const { return skip_; }

    // The text occurs in the field, ignoring case. An ASCII text is compared on the bytes; any other
    // text on the field decoded as UTF-8.
    bool contains(QByteArrayView field) const;

private:
    bool containsAscii(QByteArrayView field) const;
    bool containsDecoded(QByteArrayView field) const;

    QString text_;
    int skip_ = 0;
    // The text's bytes when every character is ASCII.
    std::optional<QByteArray> ascii_;
};

} // namespace Orvo::Infrastructure
