/*
 * Sorts a folder by what one "git rev-parse" says about it and, for a working copy, reads the
 * branch and the origin address with two more commands. The possible answers are tested in a fixed
 * order and the first that fits wins, so moving a test can change the status. Only a folder that
 * no test explains is reported as no repository.
 */
#include "Infrastructure/Git/Catalog/GitRepositoryProbe.h"

#include "Domain/Naming/RefNames.h"
#include "Infrastructure/Git/Catalog/CatalogAddressRedactor.h"
#include "Infrastructure/Git/Diagnostics/GitBareRepository.h"
#include "Infrastructure/Git/Diagnostics/GitOwnership.h"
#include "Infrastructure/Git/Diagnostics/GitRepositoryFormat.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"

#include <QDir>
#include <QFileInfo>

namespace Orvo::Infrastructure {

using Domain::RepositoryLinkStatus;
using Domain::RepositoryProbe;

namespace {

QString withoutCarriageReturns(QString line)
{
    while (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

QString firstLine(const GitResult& result)
{
    return withoutCarriageReturns(GitBytes::text(result.standardOutput).section(u'\n', 0, 0));
}

} // namespace

GitRepositoryProbe::GitRepositoryProbe(std::shared_ptr<const GitProcessRunner> runner)
    : runner_(std::move(runner))
{
}

// Compares whole segments of the path without reading the disk: "/app/.git/hooks" matches,
// "/app/.github" does not.
bool GitRepositoryProbe::inGitData(const QString& path)
{
    const QStringList segments = QFileInfo(path).absoluteFilePath().split(u'/');
    return std::any_of(segments.begin(), segments.end(),
        [](const QString& segment) { return segment.compare(QStringLiteral(".git"), Qt::CaseInsensitive) == 0; });
}

RepositoryProbe GitRepositoryProbe::probe(const QString& folder, const Domain::CancellationToken& token) const
{
    if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        return { .status = RepositoryLinkStatus::Missing };
    // Git prints the answers in the order of the options, so parts holds the git directory flag,
    // the bare flag and the top folder.
    const GitResult query = runner_->run(folder,
        { QStringLiteral("rev-parse"), QStringLiteral("--is-inside-git-dir"), QStringLiteral("--is-bare-repository"),
            QStringLiteral("--show-toplevel") },
        token, { .literalPathspecs = true });
    QStringList parts = GitBytes::text(query.standardOutput).split(u'\n');
    // A folder name may hold a line feed. Whatever follows the second line is joined again, so a
    // path split into "/a" and "b" becomes one part.
    while (parts.size() > 3) {
        parts[2] += u'\n' + parts[3];
        parts.removeAt(3);
    }
    for (QString& part : parts)
        part = withoutCarriageReturns(part);
    if (GitOwnership::refused(query))
        return { .status = RepositoryLinkStatus::Untrusted };
    if (GitRepositoryFormat::unknown(query))
        return { .status = RepositoryLinkStatus::NeedsNewerGit };
    // Comes before the exit code is looked at, because "--show-toplevel" fails without a working
    // tree although both flags are already printed. It also comes before the git directory test,
    // since the first flag is true in a bare repository as well.
    if (parts.size() >= 2 && parts[1] == QStringLiteral("true"))
        return { .status = RepositoryLinkStatus::Bare };
    if (query.exitCode == 0 && parts.size() == 3 && parts[0] == QStringLiteral("false") && !parts[2].isEmpty()) {
        // The branch and the address depend on nothing but the folder: both run side by side.
        GitProcessRunner::Started headRun = runner_->start(folder,
            { QStringLiteral("symbolic-ref"), QStringLiteral("--quiet"), QStringLiteral("HEAD") }, token,
            { .literalPathspecs = true });
        GitProcessRunner::Started originRun
            = runner_->start(folder, { QStringLiteral("remote"), QStringLiteral("get-url"), QStringLiteral("origin") },
                token, { .literalPathspecs = true });
        // A detached HEAD or a repository without "origin" makes its command fail. That leaves the
        // branch or the address empty, and the status stays Valid.
        const GitResult head = headRun.finish();
        const GitResult origin = originRun.finish();
        return { .status = RepositoryLinkStatus::Valid,
            .branch = head.exitCode == 0 ? Domain::RefNames::localBranch(firstLine(head)) : std::nullopt,
            .remoteUrl = origin.exitCode == 0 ? CatalogAddressRedactor::redact(firstLine(origin)) : std::nullopt,
            .root = QFileInfo(parts[2]).absoluteFilePath() };
    }
    // The path test covers a folder inside ".git" for which git printed no usable flag.
    if ((!parts.isEmpty() && parts[0] == QStringLiteral("true")) || inGitData(folder))
        return { .status = RepositoryLinkStatus::GitDirectory };
    // Tested after the git directory, so a refusal inside ".git" is reported as GitDirectory and
    // not as Bare.
    if (GitBareRepository::refused(query))
        return { .status = RepositoryLinkStatus::Bare };
    return { .status = RepositoryLinkStatus::NotRepository };
}

} // namespace Orvo::Infrastructure
