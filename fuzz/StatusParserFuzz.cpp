// git status --porcelain=v2 -z output.
#include "FuzzInput.h"

#include "Infrastructure/Git/Status/StatusParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    // The parsed result is dropped: what counts is how parsing ends, and a FormatException is an
    // allowed end.
    Fuzz::allowing<Domain::FormatException>([&] { Infrastructure::StatusParser::parse(Fuzz::bytes(data, size)); });
    return 0;
}
