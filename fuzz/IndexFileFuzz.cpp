// Any file in the place of git's index, judged for a sha1 repository (first byte even) or a sha256 one (odd).
// The check reads only inside the bytes; a whole file stays whole when judged again.
#include "FuzzInput.h"

#include "Infrastructure/Git/Status/IndexFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    using Infrastructure::IndexFileCheck;
    if (size == 0)
        return 0;
    const IndexFileCheck::ObjectFormat format
        = data[0] % 2 == 0 ? IndexFileCheck::ObjectFormat::Sha1 : IndexFileCheck::ObjectFormat::Sha256;
    // A copy of exactly the input's bytes, so that a read past them is seen by the address sanitizer.
    const QByteArray bytes = Fuzz::bytes(data + 1, size - 1);
    const bool whole = IndexFileCheck::isWhole(bytes, format);
    if (whole != IndexFileCheck::isWhole(QByteArray(bytes), format))
        Fuzz::fail("the same bytes judged twice differently");
    if (whole && bytes.size() < 12 + (format == IndexFileCheck::ObjectFormat::Sha1 ? 20 : 32))
        Fuzz::fail("a file shorter than a header and a hash is whole");
    return 0;
}
