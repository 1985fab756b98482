// Any output of "git blame --porcelain". Parsing either refuses it with a format error or gives one line per
// entry, each with a line number and a commit read from its group's keys.
#include "FuzzInput.h"

#include "Infrastructure/Git/History/BlamePorcelain.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    const QByteArray input = Fuzz::bytes(data, size);
    Fuzz::allowing<Domain::FormatException>([&] {
        const Domain::FileBlame blame = Infrastructure::BlamePorcelain::parse(input);
        if (blame.lines.size() * 2 > input.count('\n'))
            Fuzz::fail("more lines than entries of a header and a content line");
        for (const Domain::BlameLine& line : blame.lines) {
            if (line.number < 0)
                Fuzz::fail("negative line number");
        }
    });
    return 0;
}
