#include "Infrastructure/Git/Processes/GitCommandLine.h"

#include "Domain/Errors/OrvoException.h"

#include <QByteArrayList>
#include <QByteArrayView>
#include <QList>

#include <functional>

#include <unistd.h>

extern char** environ;

namespace Orvo::Infrastructure {

namespace {

// Names and values stay the bytes the operating system handed over: nothing inherited is
// decoded, so a value in another encoding reaches git as it was.
struct Variable {
    QByteArray name;
    QByteArray value;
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
        variables.append({ text.first(separator).toByteArray(), text.sliced(separator + 1).toByteArray() });
    }
    return variables;
}

// Our own names and values are text; the environment of a process is UTF-8 here.
QByteArray encoded(const QString& text)
{
    return text.toUtf8();
}

// ASCII letters match in any case; every other byte only itself.
bool startsWithIgnoringCase(const QByteArray& name, QByteArrayView prefix)
{
    return name.size() >= prefix.size()
        && qstrnicmp(name.constData(), prefix.size(), prefix.data(), prefix.size()) == 0;
}

bool equalsIgnoringCase(const QByteArray& name, QByteArrayView other)
{
    return name.size() == other.size() && startsWithIgnoringCase(name, other);
}

void removeIf(Variables& variables, const std::function<bool(const QByteArray&)>& matches)
{
    // The names are collected first and removed afterwards.
    QByteArrayList doomed;
    for (const Variable& variable : variables) {
        if (matches(variable.name))
            doomed.append(variable.name);
    }
    variables.removeIf([&](const Variable& variable) { return doomed.contains(variable.name); });
}

void set(Variables& variables, const QByteArray& name, const QByteArray& value)
{
    for (Variable& variable : variables) {
        if (variable.name == name) {
            variable.value = value;
            return;
        }
    }
    variables.append({ name, value });
}

void remove(Variables& variables, const QByteArray& name)
{
    variables.removeIf([&](const Variable& variable) { return variable.name == name; });
}

bool isRedirecting(const QByteArray& name)
{
    for (const char* fixed : redirectingVariables) {
        if (equalsIgnoringCase(name, fixed))
            return true;
    }
    for (const char* prefix : redirectingPrefixes) {
        if (startsWithIgnoringCase(name, prefix))
            return true;
    }
    return false;
}

bool isTrace(const QByteArray& name)
{
    return startsWithIgnoringCase(name, "GIT_TRACE");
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
    set(variables, "GIT_TERMINAL_PROMPT", "0");
    set(variables, "SSH_ASKPASS_REQUIRE", "force");
    set(variables, "SSH_ASKPASS", encoded(askPassProgram()));
    set(variables, "GIT_OPTIONAL_LOCKS", "0");
    set(variables, "LC_ALL", "C");

    if (environment) {
        bool askPass = false;
        for (const auto& [name, value] : *environment) {
            if (value)
                set(variables, encoded(name), encoded(*value));
            else
                remove(variables, encoded(name));
            askPass = askPass || name == QLatin1String("ORVO_ASKPASS");
        }
        // A run that answers credential prompts itself must not leave traces of them.
        if (askPass)
            removeIf(variables, isTrace);
    }

    info.environment.reserve(variables.size());
    for (const Variable& variable : variables)
        info.environment.append(variable.name + '=' + variable.value);
    return info;
}

} // namespace Orvo::Infrastructure
