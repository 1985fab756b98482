#pragma once

// Requests and fresh reads of local tags, for the tag writer's tests.

#include "Domain/Writes/WriteRequests.h"
#include "Infrastructure/Git/Branches/TagWriter.h"
#include "Infrastructure/Git/Merge/MergeRepositories.h"
#include "Support/GitRunners.h"
#include "Support/RoutedWrites.h"
#include "Support/StandInPrograms.h"

#include <optional>

namespace Orvo::Tests {

inline Domain::TagRequest tagOf(const TestRepository& repository, const QString& name, const QString& commit,
    std::optional<QString> message = std::nullopt)
{
    return Domain::TagRequest { .common = { .expected = plannedOn(repository) },
        .tag = Domain::TagOperation { .name = name, .commit = commit, .message = std::move(message) } };
}

inline Domain::TagDeleteRequest tagDeleteOf(const TestRepository& repository, const QString& name)
{
    return Domain::TagDeleteRequest { .common = { .expected = plannedOn(repository) }, .name = name };
}

// The tag writer as the router builds it, for the cases the router's own checks would answer first.
inline Infrastructure::TagWriter tagWriter()
{
    return Infrastructure::TagWriter(Infrastructure::WriteCommandRunner(Infrastructure::PresetGitRunner(
                                         processRunner(), Infrastructure::LocalGitPreset::fsmonitorOff())),
        Infrastructure::GitRefNameValidator(processRunner()));
}

// The commit the tag leads to; empty when there is no such tag or it leads to no commit.
inline QString taggedCommit(const TestRepository& repository, const QString& name)
{
    return repository.tryGit({ "rev-parse", "--verify", "--quiet", "refs/tags/" + name + "^{commit}" }).text();
}

inline bool tagExists(const TestRepository& repository, const QString& name)
{
    return repository.tryGit({ "rev-parse", "--verify", "--quiet", "refs/tags/" + name }).exitCode == 0;
}

// Every tag with the object it names, one a line.
inline QString allTags(const TestRepository& repository)
{
    return repository.git({ "for-each-ref", "--format=%(refname) %(objectname)", "refs/tags" }).text();
}

// A signing program that takes the data and answers as gpg does when it signed it.
inline QByteArray signingStandIn(const QByteArray& beforeSigning = {})
{
    return "cat >/dev/null\n" + beforeSigning
        + "printf '\\n[GNUPG:] SIG_CREATED D 1 8 00 0 0\\n' >&2\n"
          "printf -- '-----BEGIN PGP SIGNATURE-----\\n\\nstand-in\\n-----END PGP SIGNATURE-----\\n'\n";
}

// Signs every tag of the repository with the signing program at the path (OpenPGP).
inline void signTagsWith(const TestRepository& repository, const QString& program)
{
    repository.git({ "config", "tag.gpgSign", "true" });
    repository.git({ "config", "gpg.program", program });
}

} // namespace Orvo::Tests
