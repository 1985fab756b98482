// Any NUL-terminated git output. The lazy walk and the whole list agree, and joining the records with NUL gives
// the input back.
#include "FuzzInput.h"

#include "Infrastructure/Git/Parsing/NulRecordReader.h"

// Feeds the same bytes to both readers, each in its own try block, and compares whether they
// failed before comparing records, so the checks after the early return can rely on both having
// succeeded.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    using Infrastructure::NulRecordReader;
    const QByteArray input = Fuzz::bytes(data, size);

    QList<QByteArray> walked;
    bool walkFailed = false;
    try {
        for (const QByteArray& record : NulRecordReader::records(input))
            walked.append(record);
    } catch (const Domain::FormatException&) {
        walkFailed = true;
    }

    QList<QByteArray> listed;
    bool listFailed = false;
    try {
        listed = NulRecordReader::recordList(input);
    } catch (const Domain::FormatException&) {
        listFailed = true;
    }

    if (walkFailed != listFailed)
        Fuzz::fail("the walk and the list disagree on failing");
    if (listFailed) {
        // Refusal is accepted only when the last byte is not NUL; empty input has no last byte, so
        // refusing it would pass too.
        if (input.endsWith('\0'))
            Fuzz::fail("NUL-terminated output refused");
        return 0;
    }
    if (walked != listed)
        Fuzz::fail("the walk and the list give different records");
    // Empty records count: "a\0\0" must list as "a" and "", or the joined bytes come out shorter.
    QByteArray joined;
    for (const QByteArray& record : listed)
        joined.append(record).append('\0');
    if (joined != input)
        Fuzz::fail("the records do not give the input back");
    return 0;
}
