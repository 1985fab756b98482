/*
 * Takes the program out of an editor command and looks its bare name up in a fixed list.
 */
#include "Domain/Writes/EditorCommands.h"

namespace Orvo::Domain::EditorCommands {

const QStringList& terminalEditors()
{
    static const QStringList editors { QStringLiteral("vi"), QStringLiteral("vim"), QStringLiteral("nvim"),
        QStringLiteral("nano"), QStringLiteral("emacs"), QStringLiteral("pico"), QStringLiteral("less"),
        QStringLiteral("more") };
    return editors;
}

QString program(QStringView command)
{
    // An opening quote without a partner falls through to the cut at the first space and stays in
    // the result.
    if (!command.isEmpty() && (command.front() == u'"' || command.front() == u'\'')) {
        const qsizetype close = command.indexOf(command.front(), 1);
        if (close > 0)
            return command.mid(1, close - 1).toString();
    }
    const qsizetype space = command.indexOf(u' ');
    return (space < 0 ? command : command.left(space)).toString();
}

bool needsTerminal(QStringView command)
{
    QString name = program(command.trimmed());
    // "C:\Tools\Vim.exe" becomes "C:/Tools/Vim.exe", then "Vim.exe", then "Vim", which matches
    // "vim".
    name.replace(u'\\', u'/');
    name = name.mid(name.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return terminalEditors().contains(name, Qt::CaseInsensitive);
}

} // namespace Orvo::Domain::EditorCommands
