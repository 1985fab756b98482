/*
 * Holds the sentences for a commit message, merge message or file selection that cannot be used.
 * The two message sentences share one template, and the sizes in the text are formatted from the
 * limits in the header, so changing a limit changes its sentence too. Each fixed sentence is a
 * function-local static, built on the first call and returned by reference for the rest of the
 * run.
 */
#include "Domain/Presentation/Text/WriteText.h"

#include "Domain/Common/Counted.h"

namespace Orvo::Domain::WriteText {

QString messageInvalid(const QString& subject)
{
    return QStringLiteral("Enter a ") + subject + QStringLiteral(" of at most ")
        + Counted::kilobytes(maximumMessageBytes) + QStringLiteral(" without NUL characters.");
}

const QString& commitMessageInvalid()
{
    static const QString text = messageInvalid(QStringLiteral("commit message"));
    return text;
}

const QString& subjectAboveCoAuthors()
{
    static const QString text = QStringLiteral("Write the commit's subject above its Co-authored-by lines.");
    return text;
}

const QString& mergeMessageInvalid()
{
    static const QString text = messageInvalid(QStringLiteral("merge commit message"));
    return text;
}

const QString& selectionTooLarge()
{
    static const QString text = QStringLiteral("Select files before updating the index; the selection must fit within ")
        + Counted::megabytes(maximumSelectionBytes) + QStringLiteral(" of path data.");
    return text;
}

} // namespace Orvo::Domain::WriteText
