// Any output of "ls-files --stage -z" as the nested-repository check reads it. It is either refused with a format
// error (no NUL at its end) or gives at most one path per gitlink record, each the text after that record's tab.
#include "FuzzInput.h"

#include "Infrastructure/Git/Parsing/GitEntries.h"
#include "Infrastructure/Git/Parsing/NulRecordReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    const QByteArray output = Fuzz::bytes(data, size);
    Fuzz::allowing<Domain::FormatException>([&] {
        const QStringList paths = Infrastructure::GitEntries::gitlinkPaths(output);
        qsizetype gitlinks = 0;
        for (const QByteArray& record : Infrastructure::NulRecordReader::recordList(output)) {
            if (record.startsWith("160000 ") && record.contains('\t'))
                ++gitlinks;
        }
        if (paths.size() != gitlinks)
            Fuzz::fail("not one path per gitlink record", paths.join(u'|'));
    });
    return 0;
}
