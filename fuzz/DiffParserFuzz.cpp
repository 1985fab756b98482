// One file's diff as git prints it: the first byte holds the flags (preview, truncated, limited, asContext,
// oldSide); the rest up to and including its last NUL is "diff --raw -z" output, what follows is the patch.
#include "FuzzInput.h"

#include "Infrastructure/Git/Diff/FileDiffParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    using Infrastructure::FileDiffParser;
    if (size == 0)
        return 0;
    const unsigned flags = data[0];
    const QByteArray input = Fuzz::bytes(data + 1, size - 1);
    const qsizetype lastNul = input.lastIndexOf('\0');
    const QByteArray raw = input.left(lastNul + 1);
    const QByteArray patch = input.mid(lastNul + 1);

    QList<Domain::FileDiffMetadata> metadata;
    Fuzz::allowing<Domain::FormatException>([&] { metadata = FileDiffParser::metadata(raw); });
    for (const QByteArray& record : raw.split('\0'))
        Fuzz::allowing<Domain::FormatException>([&] { FileDiffParser::rawHeader(record); });

    const bool preview = flags & 1;
    FileDiffParser::patch(metadata, patch, preview, flags & 2);
    FileDiffParser::newContent(metadata, patch, preview, flags & 4, flags & 8, flags & 16);

    FileDiffParser::LineReader reader = FileDiffParser::readLines(patch);
    FileDiffParser::Line line;
    qsizetype lines = 0;
    while (reader.next(line))
        ++lines;
    if (lines != patch.count('\n') + (patch.isEmpty() || patch.endsWith('\n') ? 0 : 1))
        Fuzz::fail("the line reader lost or invented a line");
    return 0;
}
