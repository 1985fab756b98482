// A conflicted file: the first byte picks the marker size (1 to 12), the rest is the file. The document parses or
// refuses without failing, every block can be taken every way, and counting start markers gives one answer
// whether the bytes come at once or in pieces.
#include "FuzzInput.h"

#include "Domain/Merge/ConflictDocument.h"
#include "Infrastructure/Git/Conflicts/ConflictFileText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    using Infrastructure::ConflictFileText;
    if (size == 0)
        return 0;
    const int markerSize = 1 + data[0] % 12;
    const QByteArray file = Fuzz::bytes(data + 1, size - 1);

    const std::optional<Domain::ConflictDocument> document
        = Domain::ConflictDocument::parse(QString::fromUtf8(file), markerSize);
    if (document) {
        for (int block = 0; block < document->blocks().size(); ++block) {
            for (const auto choice :
                { Domain::ConflictChoice::Mine, Domain::ConflictChoice::Theirs, Domain::ConflictChoice::Both })
                document->take(block, choice);
        }
        document->parts();
    }
    ConflictFileText::from(file, markerSize);

    const int whole = ConflictFileText::countMarkers(file, markerSize);
    // Pieces sized by the file's own bytes, so every split point gets tried.
    ConflictFileText::MarkerCounter counter(markerSize);
    qsizetype position = 0;
    while (position < file.size()) {
        const qsizetype piece = 1 + static_cast<unsigned char>(file.at(position)) % 7;
        counter.add(QByteArrayView(file).sliced(position, std::min(piece, file.size() - position)));
        position += piece;
    }
    if (counter.finish() != whole)
        Fuzz::fail("counting in pieces differs from counting at once");
    return 0;
}
