// "ls-remote --refs" output and the full ref name asked for: the first line is the name, the rest git's output. A
// tip that is found is a valid object id that a line of the output gives for exactly that name.
#include "FuzzInput.h"

#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/Sync/GitTransport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    const QByteArray input = Fuzz::bytes(data, size);
    const qsizetype end = input.indexOf('\n');
    if (end < 0)
        return 0;
    const QString refName = QString::fromUtf8(input.left(end));
    const QByteArray output = input.mid(end + 1);
    std::optional<QString> tip;
    try {
        tip = Infrastructure::GitTransport::listedTip(output, refName);
    } catch (const Domain::FormatException&) {
        return 0;
    } catch (const Domain::DecodingException&) {
        return 0;
    }
    if (!tip)
        return 0;
    try {
        Domain::GitObjectId::validate(*tip);
    } catch (const Domain::FormatException&) {
        Fuzz::fail("an invalid object id was taken as the tip", *tip);
    }
    const QString line = *tip + u'\t' + refName;
    const QString text = QString::fromUtf8(output);
    bool listed = false;
    for (QString candidate : text.split(u'\n')) {
        while (candidate.endsWith(u'\r'))
            candidate.chop(1);
        listed = listed || candidate == line;
    }
    if (!listed)
        Fuzz::fail("the tip is not listed for the name", line);
    return 0;
}
