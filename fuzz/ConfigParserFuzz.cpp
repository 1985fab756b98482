// git config --list --null output.
#include "FuzzInput.h"

#include "Infrastructure/Git/Parsing/GitConfigParser.h"

// Feeds the raw input to the config parser; a FormatException is an accepted refusal, and parsed
// entries go unchecked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    Fuzz::allowing<Domain::FormatException>([&] { Infrastructure::GitConfigParser::parse(Fuzz::bytes(data, size)); });
    return 0;
}
