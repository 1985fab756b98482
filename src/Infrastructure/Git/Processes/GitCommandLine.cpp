#include "Infrastructure/Git/Processes/GitCommandLine.h"

#include "Domain/Errors/OrvoException.h"

#include <QList>

#include <functional>

#include <unistd.h>

extern char** environ;

namespace Orvo::Infrastructure {

namespace {

struct Variable {
    QString name;
    QString value;
};

using Variables = QList<Variable>;

// Variables that would point git at another repository, index, object store, command
// folder or configuration.
const char* const redirectingVariables[] = {
    "GIT_DIR",
    "GIT_WORK_TREE",
    "GIT_COMMON_DIR",
    "GIT_INDEX_FILE",
    "GIT_OBJECT_DIRECTORY",
    "GIT_ALTERNATE_OBJECT_DIRECTORIES",
    "GIT_NAMESPACE",
    "GIT_PREFIX",
    "GIT_LITERAL_PATHSPECS",
    "GIT_GLOB_PATHSPECS",
    "GIT_NOGLOB_PATHSPECS",
    "GIT_ICASE_PATHSPECS",
    "GIT_CONFIG_PARAMETERS",
    "GIT_EXEC_PATH",
    "GIT_CONFIG",
    // Configuration given through numbered variables.
    "GIT_CONFIG_COUNT",
};

// Prefixes of the numbered configuration variables (GIT_CONFIG_KEY_<n>, GIT_CONFIG_VALUE_<n>).
const char* const redirectingPrefixes[] = { "GIT_CONFIG_KEY_", "GIT_CONFIG_VALUE_" };

Variables inheritedEnvironment()
{
    Variables variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        const QByteArrayView text(*entry);
        const qsizetype separator = text.indexOf('=');
        if (separator <= 0)
            continue;
        variables.append(
            { QString::fromLocal8Bit(text.first(separator)), QString::fromLocal8Bit(text.sliced(separator + 1)) });
    }
    return variables;
}

void removeIf(Variables& variables, const std::function<bool(const QString&)>& matches)
{
    // The names are collected first and removed afterwards.
    QStringList doomed;
    for (const Variable& variable : variables) {
        if (matches(variable.name))
            doomed.append(variable.name);
    }
    variables.removeIf([&](const Variable& variable) { return doomed.contains(variable.name); });
}

void set(Variables& variables, const QString& name, const QString& value)
{
    for (Variable& variable : variables) {
        if (variable.name == name) {
            variable.value = value;
            return;
        }
    }
    variables.append({ name, value });
}

void remove(Variables& variables, const QString& name)
{
    variables.removeIf([&](const Variable& variable) { return variable.name == name; });
}

bool isRedirecting(const QString& name)
{
    for (const char* fixed : redirectingVariables) {
        if (name.compare(QLatin1String(fixed), Qt::CaseInsensitive) == 0)
            return true;
    }
    for (const char* prefix : redirectingPrefixes) {
        if (name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool isTrace(const QString& name)
{
    return name.size() >= 9 && name.startsWith(QLatin1String("GIT_TRACE"), Qt::CaseInsensitive);
}

} // namespace

GitCommandLine::GitCommandLine(std::shared_ptr<GitExecutable> executable)
    : executable_(std::move(executable))
{
    if (!executable_)
        throw Domain::ArgumentException(QStringLiteral("A git executable is required."));
}

const QStringList& GitCommandLine::leadingArguments()
{
    static const QStringList arguments { QStringLiteral("--no-pager"), QStringLiteral("-c"),
        QStringLiteral("core.longpaths=true"), QStringLiteral("-c"), QStringLiteral("i18n.commitEncoding=UTF-8") };
    return arguments;
}

QString GitCommandLine::askPassProgram()
{
    return QStringLiteral("/bin/false");
}

GitStartInfo GitCommandLine::create(const QString& folder, const QStringList& arguments,
    const std::optional<GitEnvironment>& environment, bool literalPathspecs) const
{
    GitStartInfo info;
    info.program = executable_->path();
    info.workingFolder = folder;

    info.arguments = leadingArguments();
    if (literalPathspecs)
        info.arguments.append(QStringLiteral("--literal-pathspecs"));
    info.arguments.append(arguments);

    Variables variables = inheritedEnvironment();
    // Names match in any letter case here, so that a variable meant for git never slips through.
    removeIf(variables, isRedirecting);
    set(variables, QStringLiteral("GIT_TERMINAL_PROMPT"), QStringLiteral("0"));
    set(variables, QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("force"));
    set(variables, QStringLiteral("SSH_ASKPASS"), askPassProgram());
    set(variables, QStringLiteral("GIT_OPTIONAL_LOCKS"), QStringLiteral("0"));
    set(variables, QStringLiteral("LC_ALL"), QStringLiteral("C"));

    if (environment) {
        bool askPass = false;
        for (const auto& [name, value] : *environment) {
            if (value)
                set(variables, name, *value);
            else
                remove(variables, name);
            askPass = askPass || name == QLatin1String("ORVO_ASKPASS");
        }
        // A run that answers credential prompts itself must not leave traces of them.
        if (askPass)
            removeIf(variables, isTrace);
    }

    info.environment.reserve(variables.size());
    for (const Variable& variable : variables)
        info.environment.append(variable.name + QLatin1Char('=') + variable.value);
    return info;
}

} // namespace Orvo::Infrastructure
