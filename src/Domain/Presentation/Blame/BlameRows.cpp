#include "Domain/Presentation/Blame/BlameRows.h"

#include "Domain/Presentation/Syntax/SyntaxScanner.h"
#include "Domain/Presentation/Text/BlameText.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace Orvo::Domain::BlameRows {

namespace {

// The age shade of every distinct commit instant: spread evenly from 0 (oldest) to 4 (newest), halves
// rounded to even.
QHash<qint64, int> ages(const FileBlame& blame)
{
    QList<qint64> instants;
    instants.reserve(blame.lines.size());
    for (const BlameLine& line : blame.lines)
        instants.append(line.commit.time.toMSecsSinceEpoch());
    std::sort(instants.begin(), instants.end());
    instants.erase(std::unique(instants.begin(), instants.end()), instants.end());
    QHash<qint64, int> shades;
    const qsizetype count = instants.size();
    for (qsizetype index = 0; index < count; ++index) {
        const int age = count == 1
            ? 4
            : static_cast<int>(std::nearbyint(4.0 * static_cast<double>(index) / static_cast<double>(count - 1)));
        shades.insert(instants.at(index), age);
    }
    return shades;
}

} // namespace

QList<SyntaxTokens> highlight(const FileBlame& blame, int language)
{
    QList<SyntaxTokens> tokens(blame.lines.size());
    if (language == SyntaxScanner::none)
        return tokens;
    SyntaxScanner scanner(language, 0);
    qint64 characters = 0;
    qint64 spans = 0;
    for (qsizetype index = 0; index < blame.lines.size(); ++index) {
        const QString& text = blame.lines.at(index).text;
        characters += text.size();
        if (characters > highlightCharacterLimit || text.size() + spans > highlightTokenLimit)
            break;
        tokens[index] = scanner.scan(text);
        spans += tokens.at(index).size();
    }
    return tokens;
}

QList<BlameRow> of(const FileBlame& blame, const QString& path, const QDateTime& now)
{
    const QHash<qint64, int> shades = ages(blame);
    const QList<SyntaxTokens> tokens = highlight(blame, SyntaxScanner::languageOf(path));
    QList<BlameRow> rows;
    rows.reserve(blame.lines.size());
    for (qsizetype index = 0; index < blame.lines.size(); ++index) {
        const BlameLine& line = blame.lines.at(index);
        const bool startsBlock = index == 0 || line.commit.id != blame.lines.at(index - 1).commit.id;
        rows.append(BlameRow { .line = line,
            .startsBlock = startsBlock,
            .age = shades.value(line.commit.time.toMSecsSinceEpoch()),
            .label = startsBlock ? BlameText::label(line.commit, now) : QString(),
            .tokens = tokens.at(index) });
    }
    return rows;
}

} // namespace Orvo::Domain::BlameRows
