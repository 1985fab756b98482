#pragma once

#include "Domain/History/HistoryCommit.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace Orvo::Infrastructure {

// Builds history rows from the raw fields of a history record.
class CommitSummary {
public:
    CommitSummary() = delete;

    static constexpr int nameLimit = 256;
    static constexpr int dateLimit = 64;
    static constexpr int subjectLimit = 1024;
    // The subject is joined in a buffer of this many bytes; later bytes are dropped.
    static constexpr int subjectBytes = 4096;

    // A row without refs or path. Throws FormatException "Invalid history object ID." for a bad id
    // and "Invalid parent object ID." for a bad parent.
    static Domain::HistoryCommit of(QByteArrayView id, QByteArrayView parents, QByteArrayView name,
        QByteArrayView email, QByteArrayView date, QByteArrayView body);

    // The first paragraph of the message on one line, at most 1,024 characters.
    static QString subject(QByteArrayView body);

    // Parent ids separated by spaces (empty entries dropped). Throws FormatException
    // "Invalid parent object ID." for an entry that is not an object id.
    static QStringList parents(QByteArrayView bytes);
};

} // namespace Orvo::Infrastructure
