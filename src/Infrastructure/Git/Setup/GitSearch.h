#pragma once

#include "Domain/Setup/GitFeatures.h"
#include "Domain/Setup/GitFinding.h"
#include "Domain/Setup/GitOrigin.h"
#include "Domain/Setup/GitVersionNumber.h"
#include "Infrastructure/Git/Parsing/GitConfiguration.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Orvo::Infrastructure {

struct GitCandidate {
    QString path;
    Domain::GitOrigin origin = Domain::GitOrigin::Path;
    bool operator==(const GitCandidate&) const = default;
};

// The search for a usable git, free of processes: it lists candidate files, probes
// them through the given function and chooses.
class GitSearch {
public:
    GitSearch() = delete;

    using Probe = std::function<std::optional<Domain::GitVersionNumber>(const QString& path)>;
    using FileExists = std::function<bool(const QString& path)>;
    // Hands out the next existing candidate, or nothing when the walk is over.
    using CandidateWalk = std::function<std::optional<GitCandidate>()>;

    static inline const QString FileName = QStringLiteral("git");

    // Search-path values (each split at ':'), then the install folders; absolute folders
    // only, each path once, and only files that exist, tested as the walk reaches them.
    static CandidateWalk candidates(
        const QList<std::optional<QString>>& searchPaths, const QStringList& installFolders, FileExists exists);
    // The first candidate of at least the minimum version; else the first too-old one.
    static Domain::GitFinding find(const CandidateWalk& candidates, const Probe& probe);
    // Judges a file the user chose; a path that is not absolute, or a file not named exactly
    // "git", is never run.
    static Domain::GitFinding choose(const QString& path, const Probe& probe);
    // The system and global settings of a listing made with "--null --show-scope".
    static GitConfiguration shared(const QByteArray& listing);
    static Domain::GitFeatures features(const GitConfiguration& configuration);
};

} // namespace Orvo::Infrastructure
