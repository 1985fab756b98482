// Any answer of "check-attr -z --stdin filter" for the number of paths in the first byte. An answer is given only
// for exactly one NUL-terminated triple per path, and says "lfs" only when a value record is exactly "lfs".
#include "FuzzInput.h"

#include "Infrastructure/Git/Parsing/GitEntries.h"
#include "Infrastructure/Git/Parsing/NulRecordReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    if (size == 0)
        return 0;
    const qsizetype paths = data[0];
    const QByteArray output = Fuzz::bytes(data + 1, size - 1);
    const std::optional<bool> lfs = Infrastructure::GitEntries::lfsFilterAnswer(output, paths);
    if (!lfs)
        return 0;
    if (output.count('\0') != 3 * paths || (!output.isEmpty() && !output.endsWith('\0')))
        Fuzz::fail("an answer for output that is not one triple per path");
    const QList<QByteArray> records = Infrastructure::NulRecordReader::recordList(output);
    bool named = false;
    for (qsizetype value = 2; value < records.size(); value += 3)
        named = named || records[value] == "lfs";
    if (*lfs != named)
        Fuzz::fail("lfs seen where no value is lfs, or missed");
    return 0;
}
