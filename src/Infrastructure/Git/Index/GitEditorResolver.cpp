/*
 * Settles on one editor command line, or on a sentence saying why there is none. The git
 * configuration is read first, though GIT_EDITOR outranks it, so a configuration git cannot read
 * is reported even when that variable is set. The value found is then checked for form and for
 * needing a terminal.
 */
#include "Infrastructure/Git/Index/GitEditorResolver.h"

#include "Domain/Writes/EditorCommands.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QtGlobal>

namespace Orvo::Infrastructure {

namespace {

// Counted in UTF-16 units, as QString::size() gives them, not in bytes.
constexpr qsizetype longestCommand = 8192;

} // namespace

GitEditorResolver::GitEditorResolver(WriteCommandRunner runner, Environment environment)
    : runner_(std::move(runner))
    , environment_(std::move(environment))
{
}

std::optional<QString> GitEditorResolver::processVariable(const QString& name)
{
    const QByteArray key = name.toLocal8Bit();
    if (!qEnvironmentVariableIsSet(key.constData()))
        return std::nullopt;
    return qEnvironmentVariable(key.constData());
}

GitEditorResolver::Editor GitEditorResolver::resolve(
    const QString& folder, const Domain::CancellationToken& token) const
{
    const GitResult configured = runner_.run(
        folder, { QStringLiteral("config"), QStringLiteral("--get"), QStringLiteral("core.editor") }, token);
    // Exit code 1 is git's answer for a key that is not set, so the search goes on.
    if (configured.exitCode > 1)
        return { .problem = QStringLiteral("Git could not read its editor configuration.") };

    // A variable that is set but empty still ends the search: with GIT_EDITOR="" and VISUAL="code
    // --wait", value holds an empty text, VISUAL is not asked, and the check below answers with
    // the problem.
    std::optional<QString> value = environment_(QStringLiteral("GIT_EDITOR"));
    if (!value && configured.exitCode == 0)
        value = GitBytes::text(configured.standardOutput);
    if (!value)
        value = environment_(QStringLiteral("VISUAL"));
    if (!value)
        value = environment_(QStringLiteral("EDITOR"));

    if (!value || value->trimmed().isEmpty() || value->size() > longestCommand || value->contains(QChar(u'\0')))
        return { .problem = QStringLiteral("Configure a graphical Git core.editor with its wait option (for "
                                           "example, code --wait), then try again.") };
    if (Domain::EditorCommands::needsTerminal(*value))
        return { .problem = QStringLiteral(
                     "The configured editor needs a terminal. Configure a graphical Git core.editor with its wait "
                     "option.") };
    return { .command = *value };
}

} // namespace Orvo::Infrastructure
