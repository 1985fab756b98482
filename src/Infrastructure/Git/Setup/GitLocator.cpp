/*
 * Turns a chosen path or this machine's search places into a GitFinding, and stores the path of a
 * usable git in the shared executable_. find() hands GitSearch a probe that calls version(), which
 * runs the candidate with "--version" under a time limit. GitSearch decides which candidate wins,
 * while this class does the process work. describe() is a separate step for an installation
 * already found: it lists that git's configuration and has GitSearch reduce it to features.
 * Neither version() nor describe() uses executable_; each runs git through a holder of its own.
 */
#include "Infrastructure/Git/Setup/GitLocator.h"

#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/GitOutputLimitException.h"
#include "Infrastructure/Git/Processes/GitProcessRunner.h"
#include "Infrastructure/Git/Setup/GitSearch.h"
#include "Infrastructure/Git/Setup/GitVersion.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace Orvo::Infrastructure {

using Domain::CancellationSource;
using Domain::CancellationToken;

namespace {

// Runs one probe of a candidate. The failures a missing, broken or foreign program can cause
// (it cannot start, cannot be read, says too much or prints something unparseable) mean
// "no answer" rather than an error; cancellation and anything else pass through.
template <typename Probe> auto unlessBroken(Probe&& probe) -> decltype(probe())
{
    try {
        return probe();
    } catch (const Domain::SystemException&) {
    } catch (const Domain::RepositoryException&) {
    } catch (const Domain::IOException&) {
    } catch (const Domain::AccessDeniedException&) {
    } catch (const Domain::FormatException&) {
    } catch (const GitOutputLimitException&) {
    }
    // Reached only after one of the caught failures, so a probe has to return a std::optional.
    return std::nullopt;
}

bool isExecutableFile(const QString& path)
{
    // isFile() is needed beside isExecutable() because a folder named "git" normally has its
    // execute bit set too. A link to a file counts as a file.
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

} // namespace

GitLocator::GitLocator(std::shared_ptr<GitExecutable> executable)
    : executable_(std::move(executable))
    , places_(machinePlaces)
    , probeLimit_(defaultProbeLimit)
{
}

GitLocator::GitLocator(std::shared_ptr<GitExecutable> executable, Places places, std::chrono::milliseconds probeLimit)
    : executable_(std::move(executable))
    , places_([places = std::move(places)] { return places; })
    , probeLimit_(probeLimit)
{
}

GitLocator::Places GitLocator::machinePlaces()
{
    Places places;
    const QString path = QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH"));
    // An unset PATH goes in as nullopt, which GitSearch::candidates treats like an empty value:
    // one empty entry that is skipped.
    places.searchPaths.append(path.isNull() ? std::nullopt : std::optional<QString>(path));
    places.installFolders << QStringLiteral("/usr/bin") << QStringLiteral("/usr/local/bin");
    const QDir opt(QStringLiteral("/opt"));
    // Sorted by name, so the order of candidates does not depend on the file system. A missing
    // /opt adds nothing, and a folder without a git in its bin is passed over later by the walk.
    for (const QString& entry : opt.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        places.installFolders << opt.filePath(entry) + QStringLiteral("/bin");
    const QString home = QDir::homePath();
    places.installFolders << home + QStringLiteral("/.local/bin");
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset and an empty variable both fall back to ~/.cache.
    if (cache.isEmpty())
        cache = home + QStringLiteral("/.cache");
    places.installFolders << cache + QStringLiteral("/orvo/git-2.47.3/bin");
    return places;
}

Domain::GitFinding GitLocator::find(const std::optional<QString>& chosenPath, const CancellationToken& token) const
{
    const GitSearch::Probe probe = [this, &token](const QString& candidate) { return version(candidate, token); };
    Domain::GitFinding finding;
    if (chosenPath) {
        finding = GitSearch::choose(*chosenPath, probe);
    } else {
        const Places places = places_();
        finding = GitSearch::find(
            GitSearch::candidates(places.searchPaths, places.installFolders, isExecutableFile), probe);
    }
    // A search that finds nothing usable leaves the holder's earlier path in place. A git that is
    // too old is still reported in the finding but is not stored.
    if (finding.runs())
        executable_->setPath(finding.git->path);
    return finding;
}

std::optional<Domain::GitVersionNumber> GitLocator::version(const QString& path, const CancellationToken& token) const
{
    // The linked source stops the probe when the caller cancels or when probeLimit_ runs out,
    // whichever comes first.
    const auto limited = CancellationSource::linkedTo(token);
    limited.cancelAfter(probeLimit_);
    const GitProcessRunner runner(std::make_shared<GitExecutable>(path), GitProcessRunner::defaultHardLimit);
    try {
        return unlessBroken([&]() -> std::optional<Domain::GitVersionNumber> {
            const GitResult result = runner.run(
                QDir::tempPath(), { QStringLiteral("--version") }, limited.token(), { .literalPathspecs = true });
            if (result.exitCode != 0)
                return std::nullopt;
            return GitVersion::parse(GitBytes::firstLine(result.standardOutput));
        });
    } catch (const Domain::OperationCanceledException&) {
        // Both kinds of stop arrive as the same exception, so the caller's own token tells them
        // apart. A candidate that hangs past the default 10000 ms counts as no answer and the
        // search goes on, while a cancelled search ends here.
        if (token.isCancellationRequested())
            throw;
        return std::nullopt; // the probe's own time limit
    }
}

std::optional<Domain::GitFeatures> GitLocator::describe(
    const Domain::GitInstallation& installation, const CancellationToken& token) const
{
    // No probe limit is added here: the run gets the caller's token as it is, and a cancellation
    // passes through unlessBroken to the caller.
    const GitProcessRunner runner(
        std::make_shared<GitExecutable>(installation.path), GitProcessRunner::defaultHardLimit);
    return unlessBroken([&]() -> std::optional<Domain::GitFeatures> {
        const GitResult result = runner.run(QDir::tempPath(),
            { QStringLiteral("config"), QStringLiteral("--null"), QStringLiteral("--show-scope"),
                QStringLiteral("--list") },
            token, { .literalPathspecs = true });
        if (result.exitCode != 0)
            return std::nullopt;
        return GitSearch::features(GitSearch::shared(result.standardOutput));
    });
}

} // namespace Orvo::Infrastructure
