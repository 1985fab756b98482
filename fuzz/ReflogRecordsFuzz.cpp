// Any output of the reflog listing a commit writer searches for its marker. The search either refuses an
// unterminated tail with a format error or finds an entry whose subject carries the marker and whose commit is not
// the excluded one.
#include "FuzzInput.h"

#include "Infrastructure/Git/Index/ReflogRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    const QByteArray output = Fuzz::bytes(data, size);
    const QString prefix = QStringLiteral("orvo-commit-1:");
    for (const QString& excluded : { QString(), QStringLiteral("c1") }) {
        Fuzz::allowing<Domain::FormatException>([&] {
            const std::optional<Infrastructure::ReflogEntry> found
                = Infrastructure::ReflogRecords::findMarked(output, prefix, excluded);
            if (!found)
                return;
            if (!found->subject.startsWith(prefix))
                Fuzz::fail("an entry without the marker found", found->subject);
            if (found->id == excluded)
                Fuzz::fail("the excluded commit found", found->id);
        });
    }
    return 0;
}
