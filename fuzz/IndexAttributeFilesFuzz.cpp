// Any file in the place of git's index, its ".gitattributes" entries read for a sha1 repository (first byte even) or a
// sha256 one (odd). The reader reads only inside the bytes, gives the same entries when reading them again, and gives
// only entries of attribute files with a whole object id and a stage git can record.
#include "FuzzInput.h"

#include "Infrastructure/Git/Status/IndexAttributeFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    using Infrastructure::IndexAttributeFiles;
    using Infrastructure::IndexFileCheck;
    if (size == 0)
        return 0;
    const IndexFileCheck::ObjectFormat format
        = data[0] % 2 == 0 ? IndexFileCheck::ObjectFormat::Sha1 : IndexFileCheck::ObjectFormat::Sha256;
    // A copy of exactly the input's bytes, so that a read past them is seen by the address sanitizer.
    const QByteArray bytes = Fuzz::bytes(data + 1, size - 1);
    const std::optional<QList<IndexAttributeFiles::Entry>> entries = IndexAttributeFiles::read(bytes, format);
    if (entries != IndexAttributeFiles::read(QByteArray(bytes), format))
        Fuzz::fail("the same bytes read twice differently");
    if (!entries)
        return 0;
    const qsizetype idLength = format == IndexFileCheck::ObjectFormat::Sha1 ? 40 : 64;
    for (const IndexAttributeFiles::Entry& entry : *entries) {
        if (!IndexAttributeFiles::isAttributeFile(entry.path))
            Fuzz::fail("an entry of another file than .gitattributes");
        if (entry.objectId.size() != idLength)
            Fuzz::fail("an object id of the wrong length");
        if (entry.stage < 0 || entry.stage > 3)
            Fuzz::fail("a stage git cannot record");
    }
    return 0;
}
