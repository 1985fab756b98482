#include "Infrastructure/Git/State/GitRefNameValidator.h"

#include "Domain/Naming/RefNames.h"
#include "Domain/Naming/RemoteNames.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <algorithm>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;

GitRefNameValidator::GitRefNameValidator(std::shared_ptr<const GitProcessRunner> runner)
    : runner_(std::move(runner))
{
}

GitResult GitRefNameValidator::run(
    const QString& folder, const QStringList& arguments, const CancellationToken& token) const
{
    return runner_->run(folder, arguments, token, { .literalPathspecs = true });
}

bool GitRefNameValidator::isValidBranchName(
    const QString& folder, const QString& name, const CancellationToken& token) const
{
    if (!Domain::RefNames::hasSafeCharacters(name, maximumBranchName))
        return false;
    if (name == QLatin1String("@"))
        return false;
    // A rejected name prints nothing; an expanded one prints another name. The exit code tells neither apart.
    const GitResult result
        = run(folder, { QStringLiteral("check-ref-format"), QStringLiteral("--branch"), name }, token);
    return GitBytes::text(result.standardOutput) == name;
}

bool GitRefNameValidator::isValidRef(
    const QString& folder, const QString& name, bool patternAllowed, const CancellationToken& token) const
{
    if (name.size() > maximumRefName)
        return false;
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return Domain::RefNames::isControl(c.unicode()); }))
        return false;
    // git would read a leading dash as an option; no ref name starts with one.
    if (name.startsWith(u'-'))
        return false;
    QStringList arguments { QStringLiteral("check-ref-format") };
    if (patternAllowed)
        arguments.append(QStringLiteral("--refspec-pattern"));
    arguments.append(name);
    return run(folder, arguments, token).exitCode == 0;
}

bool GitRefNameValidator::isValidRemoteName(
    const QString& folder, const QString& name, const CancellationToken& token) const
{
    if (!Domain::RemoteNames::isValid(name))
        return false;
    return isValidRef(folder, QStringLiteral("refs/remotes/") + name + QStringLiteral("/check"), false, token);
}

} // namespace Orvo::Infrastructure
