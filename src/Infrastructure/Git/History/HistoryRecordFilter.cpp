/*
 * Decides record by record whether a commit of git's log becomes a row of the history list. A
 * record is cut into fields and its id is checked; then one of the searched fields has to contain
 * the text, and the count of matches still to drop has to be used up. Only after that are the
 * summary and the refs parsed. The count shrinks with each dropped match, so one filter has to see
 * the records of one run in order.
 */
#include "Infrastructure/Git/History/HistoryRecordFilter.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/History/CommitRefParser.h"
#include "Infrastructure/Git/History/CommitSummary.h"
#include "Infrastructure/Git/History/HistoryRecordParser.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <array>

namespace Orvo::Infrastructure {

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The fields a search looks in, in the order they are tried.
constexpr std::array searched { HistoryRecordParser::Id, HistoryRecordParser::RecordedName,
    HistoryRecordParser::RecordedEmail, HistoryRecordParser::Name, HistoryRecordParser::Email,
    HistoryRecordParser::Body };

} // namespace

HistoryRecordFilter::HistoryRecordFilter(QString text, int skip)
    : text_(std::move(text))
    , skip_(skip)
{
    // A single character of 128 or above sends the whole text to the decoded comparison. An empty
    // text counts as ASCII.
    bool ascii = true;
    for (const QChar c : text_)
        ascii = ascii && c.unicode() < 128;
    if (ascii)
        ascii_ = text_.toLatin1();
}

std::optional<Domain::HistoryCommit> HistoryRecordFilter::match(QByteArrayView record)
{
    std::array<QByteArrayView, HistoryRecordParser::PageFields> fields;
    HistoryRecordParser::fields(record, fields);
    // Checked before the search text, so a bad id fails the read even in a record that would not
    // match.
    if (!Domain::GitObjectId::isValid(fields[HistoryRecordParser::Id]))
        throw Domain::FormatException(QStringLiteral("Invalid history object ID."));
    if (!text_.isEmpty()) {
        bool found = false;
        for (const auto index : searched) {
            if (contains(fields[index])) {
                found = true;
                break;
            }
        }
        if (!found)
            return std::nullopt;
    }
    // Only matches use up the count: with a skip of 2 and matches at records 1, 4 and 6, record 6
    // is the first one returned.
    if (skip_ > 0) {
        --skip_;
        return std::nullopt;
    }
    Domain::HistoryCommit commit = CommitSummary::of(fields[HistoryRecordParser::Id],
        fields[HistoryRecordParser::Parents], fields[HistoryRecordParser::Name], fields[HistoryRecordParser::Email],
        fields[HistoryRecordParser::Date], fields[HistoryRecordParser::Body]);
    commit.refs = CommitRefParser::parse(fields[HistoryRecordParser::Decorations]);
    return commit;
}

bool HistoryRecordFilter::contains(QByteArrayView field) const
{
    return ascii_ ? containsAscii(field) : containsDecoded(field);
}

bool HistoryRecordFilter::containsAscii(QByteArrayView field) const
{
    const QByteArrayView text(*ascii_);
    const qsizetype length = text.size();
    // Must come before front(), which needs at least one byte.
    if (length == 0)
        return true;
    if (length > field.size())
        return false;
    const char first = lower(text.front());
    const char upper = first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
    const qsizetype last = field.size() - length;
    const char* bytes = field.data();
    for (qsizetype at = 0; at <= last; ++at) {
        if (bytes[at] != first && bytes[at] != upper)
            continue;
        // The byte at 0 has matched already, and at <= last keeps at + i inside the field.
        qsizetype i = 1;
        while (i < length && lower(bytes[at + i]) == lower(text[i]))
            ++i;
        if (i == length)
            return true;
    }
    return false;
}

bool HistoryRecordFilter::containsDecoded(QByteArrayView field) const
{
    // UTF-8 never needs more UTF-16 units than it has bytes; short fields decode on the stack.
    QVarLengthArray<QChar, 1024> buffer(field.size());
    QStringDecoder decoder(QStringDecoder::Utf8);
    QChar* end = decoder.appendToBuffer(buffer.data(), field);
    const QStringView decoded(buffer.data(), end - buffer.data());
    return decoded.contains(text_, Qt::CaseInsensitive);
}

} // namespace Orvo::Infrastructure
