/*
 * Turns git's text into a sentence for the user; when several rows match, the earlier one wins, so
 * the table's order matters.
 */
#include "Infrastructure/Git/Diagnostics/GitFailureText.h"

namespace Orvo::Infrastructure::GitFailureText {

QString classify(const QString& text, const GitFailureTable& table, const QString& fallback)
{
    for (const GitFailureRow& row : table) {
        for (const QString& phrase : row.phrases) {
            if (text.contains(phrase, Qt::CaseInsensitive))
                return row.sentence;
        }
    }
    return fallback;
}

} // namespace Orvo::Infrastructure::GitFailureText
