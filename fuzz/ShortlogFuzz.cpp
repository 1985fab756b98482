// Any output of "git shortlog --summary --numbered --email". Parsing either refuses it with a format error or
// gives one contributor per non-empty line, none with a negative count.
#include "FuzzInput.h"

#include "Infrastructure/Git/History/ShortlogParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    const QString input = QString::fromUtf8(Fuzz::bytes(data, size));
    Fuzz::allowing<Domain::FormatException>([&] {
        const QList<Domain::Contributor> people = Infrastructure::ShortlogParser::parse(input);
        if (people.size() > input.split(u'\n', Qt::SkipEmptyParts).size())
            Fuzz::fail("more contributors than lines", input);
        for (const Domain::Contributor& person : people) {
            if (person.commits < 0)
                Fuzz::fail("negative count", input);
        }
    });
    return 0;
}
