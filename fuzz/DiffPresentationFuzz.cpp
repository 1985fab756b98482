// A file's diff as git prints it, in the layout of the diff target (a flag byte, "diff --raw -z" output up to
// its last NUL, then the patch), turned into display rows and partial patches. The flag byte also picks the
// language by its high bits and the patch direction. Properties: one split row per display line at most, every
// display line shown by a split row that holds it, spans inside their line, and a patch that starts with its
// two file lines whenever a change is chosen.
#include "FuzzInput.h"

#include "Domain/Diff/DiffBlocks.h"
#include "Domain/Diff/LfsPointer.h"
#include "Domain/Presentation/Diff/DiffPresentationBuilder.h"
#include "Domain/Presentation/Diff/HunkPatch.h"
#include "Infrastructure/Git/Diff/FileDiffParser.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    using namespace Orvo::Domain;
    using Infrastructure::FileDiffParser;
    if (size == 0)
        return 0;
    const unsigned flags = data[0];
    const QByteArray input = Fuzz::bytes(data + 1, size - 1);
    const qsizetype lastNul = input.lastIndexOf('\0');
    QList<FileDiffMetadata> metadata;
    Fuzz::allowing<FormatException>([&] { metadata = FileDiffParser::metadata(input.left(lastNul + 1)); });
    const FileDiff diff = FileDiffParser::patch(metadata, input.mid(lastNul + 1), flags & 1, flags & 2);

    static const char* const paths[] = { "f.txt", "f.cpp", "f.py", "f.json", "f.xml", "f.yml", "f.md", "f" };
    const DiffPresentation presentation = DiffPresentationBuilder::build(diff, QString::fromLatin1(paths[flags >> 5]));
    const DisplayLines& lines = presentation.lines;
    if (presentation.unifiedToSplit.size() != lines.size() || presentation.splitRows.size() > lines.size())
        Fuzz::fail("split rows do not match the display lines");
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const DiffPair& pair = presentation.splitRows.at(presentation.unifiedToSplit.at(index));
        if (pair.left != index && pair.right != index)
            Fuzz::fail("a display line is missing from its split row", lines.at(index).text);
        for (const TokenSpan& side : { presentation.oldTokens.at(index), presentation.newTokens.at(index) }) {
            for (const SyntaxToken& token : side) {
                if (token.start < 1 || token.length < 1 || token.start + token.length > lines.at(index).text.size())
                    Fuzz::fail("a span lies outside its line", lines.at(index).text);
            }
        }
    }

    LfsPointer::sides(diff.lines);
    QList<int> chosen;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (lines.at(index).isChange() && (index % 3 != 0 || (flags & 4)))
            chosen.append(static_cast<int>(index));
    }
    DiffBlocks::isWhole(lines, chosen);
    if (!chosen.isEmpty()) {
        DiffBlocks::at(lines, chosen.first());
        const PatchAction action = static_cast<PatchAction>((flags >> 3) % 3);
        const QString patch = HunkPatch::forRows(lines, chosen, GitPath::fromText("f.txt"), action);
        if (!patch.startsWith(QLatin1String("diff --git a/f.txt b/f.txt\n--- a/f.txt\n+++ b/f.txt\n@@ -")))
            Fuzz::fail("the patch lacks its file lines or its hunk", patch);
    }
    return 0;
}
