// for-each-ref lines of the branch listing (first byte even) or the remote ref listing (odd), one record a line.
// A branch line is read as git's bytes, part by part; the parts must be those of the decoded line.
#include "FuzzInput.h"

#include "Infrastructure/Git/Branches/BranchRefParser.h"
#include "Infrastructure/Git/Branches/RemoteRefParser.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QStringList>

namespace {

using namespace Orvo;

void checkBranchLine(QByteArrayView line)
{
    QString decoded = Infrastructure::GitBytes::decodeLenient(line);
    while (decoded.endsWith(u'\r'))
        decoded.chop(1);
    const QStringList parts = decoded.split(QChar(u'\0'));
    try {
        const Infrastructure::BranchRefRecord record = Infrastructure::BranchRefParser::parse(line);
        if (parts.size() != 5 || record.refName != parts[0] || record.objectId != parts[1]
            || record.upstream != parts[2] || record.symbolicTarget != parts[3] || record.isHead != (parts[4] == u"*"))
            Fuzz::fail("a branch record differs from the decoded line", decoded);
    } catch (const Domain::FormatException&) {
        if (parts.size() == 5)
            Fuzz::fail("a branch line of five parts was refused", decoded);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool branches = data[0] % 2 == 0;
    const QByteArray input = Fuzz::bytes(data + 1, size - 1);
    if (branches) {
        for (const QByteArray& line : input.split('\n'))
            checkBranchLine(line);
        return 0;
    }
    const QString text = QString::fromUtf8(input);
    for (const QString& line : text.split(u'\n'))
        Fuzz::allowing<Domain::FormatException>([&] { Infrastructure::RemoteRefParser::parse(line); });
    return 0;
}
