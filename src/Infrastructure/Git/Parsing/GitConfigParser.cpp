/*
 * Turns each record of a configuration listing into one entry, keeping order and duplicates, and
 * cuts only at the first line feed.
 */
#include "Infrastructure/Git/Parsing/GitConfigParser.h"

#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/NulRecordReader.h"

namespace Orvo::Infrastructure {

QList<GitConfigEntry> GitConfigParser::parse(const QByteArray& output)
{
    QList<GitConfigEntry> entries;
    for (const QByteArray& record : NulRecordReader::records(output)) {
        const qsizetype lineFeed = record.indexOf('\n');
        // An absent value differs from the empty one of "key\n": GitConfiguration::flag reads the
        // first as true, the second as false.
        if (lineFeed < 0) {
            entries.append({ GitBytes::decodeLenient(record), std::nullopt });
            continue;
        }
        const QByteArrayView bytes(record);
        entries.append(
            { GitBytes::decodeLenient(bytes.first(lineFeed)), GitBytes::decodeLenient(bytes.sliced(lineFeed + 1)) });
    }
    return entries;
}

} // namespace Orvo::Infrastructure
