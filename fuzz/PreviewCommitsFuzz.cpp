// The six-field commit records the merge and rebase previews read from "log -z", one record per NUL-separated
// group of six fields, and the subject line of any message.
#include "FuzzInput.h"

#include "Infrastructure/Git/Branches/PreviewReads.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    const QByteArray input = Fuzz::bytes(data, size);
    const QList<QByteArray> fields = input.split('\0');
    for (qsizetype start = 0; start + 6 <= fields.size(); start += 6) {
        const QByteArray record = fields.mid(start, 6).join('\0');
        Fuzz::allowing<Domain::FormatException>([&] {
            const Domain::HistoryCommit commit = Infrastructure::PreviewReads::commit(record);
            if (commit.subject.size() > 1025 || commit.author.size() > 257)
                Fuzz::fail("a clipped text is longer than its limit");
        });
    }
    Infrastructure::PreviewReads::subject(input);
    return 0;
}
