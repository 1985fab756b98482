/*
 * Walks a byte array lazily, one NUL-terminated record at a time; advance() does all the
 * searching, and recordList() merely collects what the iterator yields.
 */
#include "Infrastructure/Git/Parsing/NulRecordReader.h"

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Infrastructure {

NulRecordReader::Iterator::Iterator(QByteArray bytes)
    : bytes_(std::move(bytes))
    , atEnd_(false)
{
    // Loads the first record at once, so begin() itself throws when the bytes hold no NUL at all.
    advance();
}

NulRecordReader::Iterator& NulRecordReader::Iterator::operator++()
{
    advance();
    return *this;
}

void NulRecordReader::Iterator::advance()
{
    if (atEnd_)
        return;
    if (next_ >= bytes_.size()) {
        atEnd_ = true;
        current_.clear();
        return;
    }
    const qsizetype nul = bytes_.indexOf('\0', next_);
    if (nul < 0) {
        // Set before throwing, so the iterator already equals the end.
        atEnd_ = true;
        current_.clear();
        throw Domain::FormatException(QStringLiteral("Missing NUL terminator."));
    }
    current_ = bytes_.mid(next_, nul - next_);
    next_ = nul + 1;
}

QList<QByteArray> NulRecordReader::recordList(const QByteArray& bytes)
{
    QList<QByteArray> result;
    for (const QByteArray& record : records(bytes))
        result.append(record);
    return result;
}

} // namespace Orvo::Infrastructure
