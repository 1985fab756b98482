#include "Infrastructure/Git/State/HeadReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/State/CommitObject.h"

namespace Orvo::Infrastructure {

namespace {

QStringView trimCarriageReturns(QStringView text)
{
    while (!text.isEmpty() && text.front() == u'\r')
        text = text.sliced(1);
    while (!text.isEmpty() && text.back() == u'\r')
        text.chop(1);
    return text;
}

void checkCommitArgument(const QString& commit)
{
    // An operand that git would take for an option is never passed on.
    if (commit.isEmpty() || commit.startsWith(u'-'))
        throw Domain::ArgumentException(QStringLiteral("A commit is required."));
}

} // namespace

HeadReader::HeadReader(PresetGitRunner runner)
    : runner_(std::move(runner))
{
}

std::optional<QString> HeadReader::localBranchName(QStringView fullName)
{
    // "refs/heads/" alone names no branch: an empty name is never returned.
    if (fullName.size() > 11 && fullName.startsWith(u"refs/heads/"))
        return fullName.sliced(11).toString();
    return std::nullopt;
}

HeadPair HeadReader::read(const QString& folder, const Domain::CancellationToken& token) const
{
    const GitResult parsed = runner_.run(folder,
        { QStringLiteral("rev-parse"), QStringLiteral("HEAD"), QStringLiteral("--symbolic-full-name"),
            QStringLiteral("HEAD") },
        token, { .allowedExit = AllowedExit::any, .literalPathspecs = true });
    if (parsed.exitCode == 0) {
        const QString text = GitBytes::text(parsed.standardOutput);
        const QList<QStringView> parts = QStringView(text).split(u'\n');
        if (parts.size() != 2)
            throw Domain::FormatException(QStringLiteral("Invalid HEAD record."));
        return HeadPair { trimCarriageReturns(parts[0]).toString(), localBranchName(trimCarriageReturns(parts[1])) };
    }
    // HEAD names a branch without commits, or cannot be resolved at all.
    // Exit code 1: HEAD is not a symbolic ref.
    const GitResult symbolic
        = runner_.run(folder, { QStringLiteral("symbolic-ref"), QStringLiteral("--quiet"), QStringLiteral("HEAD") },
            token, { .allowedExit = AllowedExit::zeroOrOne, .literalPathspecs = true });
    if (symbolic.exitCode == 1)
        return HeadPair {};
    return HeadPair { std::nullopt, localBranchName(GitBytes::text(symbolic.standardOutput)) };
}

RootRefs HeadReader::readRootRefs(
    const Domain::RepositorySnapshot& snapshot, const Domain::CancellationToken& token) const
{
    if (!snapshot.gitDirectory || snapshot.gitDirectory->isEmpty())
        return RootRefs {};
    const QString& gitDirectory = *snapshot.gitDirectory;
    const QString commonDirectory = snapshot.commonDirectory.value_or(gitDirectory);
    return RootRefs::read(runner_, snapshot.root, gitDirectory, commonDirectory, token);
}

CommitPair HeadReader::readCommit(
    const QString& folder, const QString& commit, const Domain::CancellationToken& token) const
{
    checkCommitArgument(commit);
    const GitResult result = runner_.run(folder,
        { QStringLiteral("show"), QStringLiteral("-s"), QStringLiteral("--no-show-signature"),
            QStringLiteral("--format=%P%x00%T"), commit, QStringLiteral("--") },
        token, { .literalPathspecs = true });
    const QString text = GitBytes::text(result.standardOutput);
    const QList<QStringView> parts = QStringView(text).split(QChar(0));
    if (parts.size() != 2)
        throw Domain::FormatException(QStringLiteral("Invalid commit metadata."));
    return CommitPair { parts[0].toString(), parts[1].toString() };
}

bool HeadReader::namesParent(const QString& folder, const QString& commit, const Domain::CancellationToken& token) const
{
    checkCommitArgument(commit);
    const GitResult result = runner_.run(
        folder, { QStringLiteral("cat-file"), QStringLiteral("commit"), commit }, token, { .literalPathspecs = true });
    return CommitObject::namesParent(result.standardOutput);
}

} // namespace Orvo::Infrastructure
