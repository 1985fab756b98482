#pragma once

#include "Domain/Diff/FileDiff.h"
#include "Domain/Presentation/Diff/DiffPresentation.h"

#include <QRegularExpression>
#include <QStringList>

namespace Orvo::Tests {

// Diff lines written compactly: each entry is the line as git prints it ("@@ -1 +1 @@", " context", "-old",
// "+new", "diff --git a/x b/x"); numbers are counted from the hunk headers.
inline QList<Orvo::Domain::PatchLine> diffLines(const QStringList& texts)
{
    using Orvo::Domain::PatchLine;
    static const QRegularExpression hunk(QStringLiteral(R"(^@@ -(\d+)(?:,\d+)? \+(\d+)(?:,\d+)? @@)"));
    QList<PatchLine> lines;
    int oldNumber = 0;
    int newNumber = 0;
    for (const QString& text : texts) {
        const QChar first = text.isEmpty() ? QChar(u' ') : text.at(0);
        if (first == u'+' && !text.startsWith(QLatin1String("+++ "))) {
            lines.append(PatchLine { .kind = u'+', .text = text, .newNumber = newNumber++ });
        } else if (first == u'-' && !text.startsWith(QLatin1String("--- "))) {
            lines.append(PatchLine { .kind = u'-', .text = text, .oldNumber = oldNumber++ });
        } else if (first == u' ') {
            lines.append(PatchLine { .kind = u' ', .text = text, .oldNumber = oldNumber++, .newNumber = newNumber++ });
        } else {
            const QRegularExpressionMatch match = hunk.match(text);
            if (match.hasMatch()) {
                oldNumber = std::max(1, match.captured(1).toInt());
                newNumber = std::max(1, match.captured(2).toInt());
            }
            lines.append(PatchLine { .kind = u'h', .text = text });
        }
    }
    return lines;
}

// The rows of the change lines whose text is one of texts.
inline QList<int> rowsOf(const Domain::DiffPresentation& presentation, const QStringList& texts)
{
    QList<int> rows;
    for (qsizetype index = 0; index < presentation.lines.size(); ++index) {
        if (presentation.lines.at(index).isChange() && texts.contains(presentation.lines.at(index).text))
            rows.append(static_cast<int>(index));
    }
    return rows;
}

} // namespace Orvo::Tests
