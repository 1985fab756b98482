#pragma once

#include "Domain/History/CommitSignature.h"
#include "Domain/History/HistoryCommit.h"

#include <QByteArrayView>
#include <QString>

#include <utility>

namespace Orvo::Infrastructure {

// One commit as the details reader's "show" prints it: the six NUL-separated fields
// "%H", "%P", "%aN", "%aE", "%aI", "%B", optionally after the two signature fields "%G?" and "%GS".
struct CommitRecord {
    // The row data, without refs or path.
    Domain::HistoryCommit summary;
    // The whole message body.
    QString message;

    // The unsigned format.
    static const QString& format();
    // The format with the signature letter and signer in front.
    static const QString& signedFormat();

    // Throws FormatException "Incomplete history record.", "Invalid history object ID." or
    // "Invalid parent object ID.".
    static CommitRecord parse(QByteArrayView record);
    // A record of the signed format; the signature is judged with what the check wrote to standard error.
    static std::pair<CommitRecord, Domain::CommitSignature> parseSigned(
        QByteArrayView record, const QString& errorText);

    bool operator==(const CommitRecord& other) const = default;
};

} // namespace Orvo::Infrastructure
