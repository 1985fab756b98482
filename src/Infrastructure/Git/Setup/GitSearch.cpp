/*
 * Decides which git to use without starting a process itself. candidates() builds a lazy walk over
 * folders, and find() pulls from it and probes each file until one is recent enough, so later
 * folders are not even looked at. choose() applies the same version rule to a single path.
 * shared() and features() serve the later step of reading an installation's configuration listing.
 */
#include "Infrastructure/Git/Setup/GitSearch.h"

#include "Infrastructure/Git/Parsing/GitConfigParser.h"
#include "Infrastructure/Git/Setup/GitVersionPolicy.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <memory>

namespace Orvo::Infrastructure {

using Domain::GitFinding;
using Domain::GitInstallation;
using Domain::GitOrigin;
using Domain::GitProblem;

namespace {

QString cleanEntry(QString entry)
{
    entry = entry.trimmed();
    // Blanks go first, then the quotes at both ends: ' "/opt/my git" ' becomes '/opt/my git'. An
    // entry of quotes alone becomes empty and is skipped by the walk.
    if (!entry.isEmpty() && (entry.startsWith(u'"') || entry.endsWith(u'"'))) {
        while (entry.startsWith(u'"'))
            entry.remove(0, 1);
        while (entry.endsWith(u'"'))
            entry.chop(1);
    }
    return entry;
}

} // namespace

GitSearch::CandidateWalk GitSearch::candidates(
    const QList<std::optional<QString>>& searchPaths, const QStringList& installFolders, FileExists exists)
{
    // The walk's state sits behind shared pointers, so copies of the returned function continue
    // one walk instead of each starting again.
    auto folders = std::make_shared<QList<GitCandidate>>();
    for (const auto& value : searchPaths) {
        for (const QString& entry : value.value_or(QString()).split(u':'))
            folders->append({ cleanEntry(entry), GitOrigin::Path });
    }
    for (const QString& folder : installFolders)
        folders->append({ folder, GitOrigin::InstallFolder });

    auto seen = std::make_shared<QSet<QString>>();
    auto next = std::make_shared<qsizetype>(0);
    return [folders, seen, next, exists = std::move(exists)]() -> std::optional<GitCandidate> {
        while (*next < folders->size()) {
            const GitCandidate folder = folders->at((*next)++);
            // Drops empty entries, as "::" in PATH gives, and relative ones, which would depend on
            // the current folder.
            if (!QDir::isAbsolutePath(folder.path))
                continue;
            // Cleaning makes "/usr/bin/" and "/usr/bin" the same path, "/usr/bin/git". The first
            // one met sets the origin.
            const QString path = QDir::cleanPath(folder.path + QLatin1Char('/') + FileName);
            if (seen->contains(path))
                continue;
            seen->insert(path);
            if (exists(path))
                return GitCandidate { path, folder.origin };
        }
        return std::nullopt;
    };
}

GitFinding GitSearch::find(const CandidateWalk& candidates, const Probe& probe)
{
    std::optional<GitInstallation> tooOld;
    while (auto candidate = candidates()) {
        const auto version = probe(candidate->path);
        if (!version)
            continue;
        GitInstallation installation { candidate->path, *version, candidate->origin };
        if (GitVersionPolicy::isSupported(*version))
            return GitFinding { GitProblem::None, installation };
        // Keeps the first, not the newest: with 2.40.0, then 2.41.0 and nothing recent enough,
        // 2.40.0 is reported. A later 2.45.1 would still win over both.
        if (!tooOld)
            tooOld = installation;
    }
    if (tooOld)
        return GitFinding { GitProblem::TooOld, tooOld };
    return GitFinding { GitProblem::Missing, std::nullopt };
}

GitFinding GitSearch::choose(const QString& path, const Probe& probe)
{
    // Only an absolute path is run as it stands: a bare name or a relative path would be
    // resolved through the search path or the current folder, so another file could answer.
    // File names compare exactly, as the file system does.
    if (!path.startsWith(u'/') || QFileInfo(path).fileName() != FileName)
        return GitFinding { GitProblem::NotGit, std::nullopt };
    const auto version = probe(path);
    if (!version)
        return GitFinding { GitProblem::NotGit, std::nullopt };
    GitInstallation installation { path, *version, GitOrigin::Chosen };
    return GitFinding { GitVersionPolicy::isSupported(*version) ? GitProblem::None : GitProblem::TooOld, installation };
}

GitConfiguration GitSearch::shared(const QByteArray& listing)
{
    const QList<GitConfigEntry> entries = GitConfigParser::parse(listing);
    QList<GitConfigEntry> kept;
    // With "--show-scope" and "--null" git prints the scope as a field of its own before each
    // setting, so entries come in pairs: "global", then "credential.helper" with its value. The
    // bound at + 1 ignores a last scope without a setting. Repository settings, scope "local", are
    // dropped.
    for (qsizetype at = 0; at + 1 < entries.size(); at += 2) {
        const QString& scope = entries.at(at).key;
        if (scope == QLatin1String("system") || scope == QLatin1String("global"))
            kept.append(entries.at(at + 1));
    }
    return GitConfiguration(kept);
}

Domain::GitFeatures GitSearch::features(const GitConfiguration& configuration)
{
    Domain::GitFeatures features;
    features.lfs = configuration.lfsInstalled();
    const auto helper = configuration.value(QStringLiteral("credential.helper"));
    // An empty helper names no program, so it counts as none.
    if (helper && !helper->isEmpty())
        features.credentialHelper = helper;
    features.signing = configuration.signing();
    return features;
}

} // namespace Orvo::Infrastructure
