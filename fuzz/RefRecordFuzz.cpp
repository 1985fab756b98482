// for-each-ref lines of the branch listing (first byte even) or the remote ref listing (odd), one record a line.
#include "FuzzInput.h"

#include "Infrastructure/Git/Branches/BranchRefParser.h"
#include "Infrastructure/Git/Branches/RemoteRefParser.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    if (size == 0)
        return 0;
    const bool branches = data[0] % 2 == 0;
    const QString text = QString::fromUtf8(Fuzz::bytes(data + 1, size - 1));
    for (const QString& line : text.split(u'\n')) {
        Fuzz::allowing<Domain::FormatException>([&] {
            if (branches)
                Infrastructure::BranchRefParser::parse(line);
            else
                Infrastructure::RemoteRefParser::parse(line);
        });
    }
    return 0;
}
