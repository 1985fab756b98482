/*
 * Prepares message text for git by evening out line ends and finding a comment character that
 * begins none of its lines.
 */
#include "Domain/Naming/MessageLines.h"

namespace Orvo::Domain::MessageLines {

QString forGit(const QString& message)
{
    QString text = message;
    // Only the pair is replaced; a "\r" without a line feed after it stays.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

std::optional<QString> commentChar(QStringView message)
{
    bool taken[commentCandidates.size()] = {};
    qsizetype lineStart = 0;
    while (lineStart <= message.size()) {
        if (lineStart < message.size()) {
            // Only the first character of a line matters: "#12\n;x" takes "#" and ";", so the
            // answer is "@".
            const qsizetype candidate = commentCandidates.indexOf(message.at(lineStart));
            if (candidate >= 0)
                taken[candidate] = true;
        }
        const qsizetype lineEnd = message.indexOf(u'\n', lineStart);
        if (lineEnd < 0)
            break;
        lineStart = lineEnd + 1;
    }
    for (qsizetype index = 0; index < commentCandidates.size(); ++index) {
        if (!taken[index])
            return commentCandidates.mid(index, 1).toString();
    }
    return std::nullopt;
}

} // namespace Orvo::Domain::MessageLines
