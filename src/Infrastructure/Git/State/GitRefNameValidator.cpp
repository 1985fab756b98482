#include "Infrastructure/Git/State/GitRefNameValidator.h"

#include "Domain/Naming/RefNames.h"
#include "Domain/Naming/RemoteNames.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/GitProgramIdentity.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/PresetGitRunner.h"

#include <QCryptographicHash>
#include <QHash>

#include <algorithm>
#include <mutex>
#include <optional>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;

namespace {

// The answers git gave about full ref names, by program identity, pattern flag and name. Dropped whole once it holds
// its limit, so names typed over a long session cannot make it grow without end.
class RefNameAnswers {
public:
    static constexpr qsizetype limit = 4096;

    std::optional<bool> find(const QByteArray& key) const
    {
        const std::lock_guard lock(mutex_);
        const auto found = answers_.constFind(key);
        return found == answers_.cend() ? std::nullopt : std::optional<bool>(*found);
    }

    void remember(const QByteArray& key, bool valid)
    {
        const std::lock_guard lock(mutex_);
        if (answers_.size() >= limit)
            answers_.clear();
        answers_.insert(key, valid);
    }

private:
    mutable std::mutex mutex_;
    QHash<QByteArray, bool> answers_;
};

RefNameAnswers& refNameAnswers()
{
    static RefNameAnswers answers;
    return answers;
}

// The key of one answer, or nothing when the program cannot be identified (then git is asked every time).
std::optional<QByteArray> answerKey(
    const std::shared_ptr<const GitProcessRunner>& runner, const QString& name, bool patternAllowed)
{
    const std::optional<QByteArray> identity = GitProgramIdentity::of(PresetGitRunner(runner, LocalGitPreset::plain()));
    if (!identity)
        return std::nullopt;
    return QCryptographicHash::hash(*identity, QCryptographicHash::Sha256) + (patternAllowed ? '1' : '0')
        + name.toUtf8();
}

} // namespace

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
    token.throwIfCancellationRequested();
    const std::optional<QByteArray> key = answerKey(runner_, name, patternAllowed);
    if (key) {
        if (const std::optional<bool> known = refNameAnswers().find(*key))
            return *known;
    }
    QStringList arguments { QStringLiteral("check-ref-format") };
    if (patternAllowed)
        arguments.append(QStringLiteral("--refspec-pattern"));
    arguments.append(name);
    const bool valid = run(folder, arguments, token).exitCode == 0;
    if (key)
        refNameAnswers().remember(*key, valid);
    return valid;
}

bool GitRefNameValidator::isValidRemoteName(
    const QString& folder, const QString& name, const CancellationToken& token) const
{
    if (!Domain::RemoteNames::isValid(name))
        return false;
    return isValidRef(folder, QStringLiteral("refs/remotes/") + name + QStringLiteral("/check"), false, token);
}

} // namespace Orvo::Infrastructure
