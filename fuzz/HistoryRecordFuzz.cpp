// History records of the page reader's log format (first byte even), records of nine NUL-separated fields
// each ended by a NUL, matched against a search text the first byte picks; or git's stash list (odd).
#include "FuzzInput.h"

#include "Infrastructure/Git/History/HistoryRecordFilter.h"
#include "Infrastructure/Git/Stash/StashListParser.h"

#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    if (size == 0)
        return 0;
    const QByteArray input = Fuzz::bytes(data + 1, size - 1);
    if (data[0] % 2 == 1) {
        Fuzz::allowing<Domain::FormatException>(
            [&] { Infrastructure::StashListParser::parse(QString::fromUtf8(input)); });
        return 0;
    }
    static const QString texts[] = { QString(), QStringLiteral("fix"), QStringLiteral("\u00C9t\u00E9") };
    Infrastructure::HistoryRecordFilter filter(texts[(data[0] / 2) % 3], (data[0] / 6) % 3);
    qsizetype start = 0;
    while (start < input.size()) {
        qsizetype end = start;
        for (int nuls = 0; nuls < 9 && end >= 0; ++nuls)
            end = input.indexOf('\0', nuls == 0 ? end : end + 1);
        if (end < 0)
            break;
        Fuzz::allowing<Domain::FormatException>([&] {
            const auto commit = filter.match(QByteArrayView(input).sliced(start, end - start));
            if (commit && (commit->subject.size() > 1025 || commit->author.size() > 257 || commit->refs.size() > 32))
                Fuzz::fail("history row over its limits", commit->toString());
        });
        start = end + 1;
    }
    return 0;
}
