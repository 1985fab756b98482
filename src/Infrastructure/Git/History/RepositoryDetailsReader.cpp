/*
 * Gathers the figures of a repository's details view by running many git queries side by side and
 * parsing their short text answers. The entry point starts three groups, for history, people and
 * contents, under one time limit; the history and contents groups start further reads of their
 * own. Each group waits for all its reads before taking a result, because the reads refer to the
 * caller's arguments and token. The threads share no changing state here: each read returns its
 * own value, and the results are joined at the end.
 */
#include "Infrastructure/Git/History/RepositoryDetailsReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/History/ShortlogParser.h"
#include "Infrastructure/Git/Lfs/LfsTreeInspector.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Processes/ReadTimeout.h"
#include "Infrastructure/Git/Submodules/SubmodulePaths.h"

#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>
#include <future>

namespace Orvo::Infrastructure {

using namespace Qt::StringLiterals;

namespace {

// A read started on its own thread. Every started read is waited for (waitAll) before any result is
// taken, so that a failure never leaves a read running.
template <typename F> auto started(F&& work)
{
    // The async policy forces a thread of its own; a deferred read would not begin until it was
    // waited for. A shared future can be read through a const object, which a plain future does
    // not allow.
    return std::async(std::launch::async, std::forward<F>(work)).share();
}

// wait() does not rethrow what a read threw, get() does. A failure therefore surfaces only after
// every read passed here has ended.
template <typename... Futures> void waitAll(const Futures&... futures)
{
    (futures.wait(), ...);
}

} // namespace

RepositoryDetailsReader::RepositoryDetailsReader(std::shared_ptr<const GitProcessRunner> runner)
    : fsmonitorOff_(runner, LocalGitPreset::fsmonitorOff())
    , plain_(std::move(runner), LocalGitPreset::plain())
{
}

Domain::RepositoryDetails RepositoryDetailsReader::read(
    const QString& root, bool headUnborn, bool hasLfsFiles, const Domain::CancellationToken& token) const
{
    return ReadTimeout::run<Domain::RepositoryDetails>(
        readLimit,
        [&](const Domain::CancellationToken& limited) {
            const auto historyRead = started([&] { return history(root, headUnborn, limited); });
            const auto peopleRead
                = started([&] { return headUnborn ? QList<Domain::Contributor>() : people(root, limited); });
            // Without a HEAD commit there is no tree to look for LFS files in, so the count is
            // skipped whatever the caller says.
            const auto contentsRead = started([&] { return contents(root, hasLfsFiles && !headUnborn, limited); });
            waitAll(historyRead, peopleRead, contentsRead);
            // Braced initializers run from left to right, so when several groups fail, the
            // history's exception is the one thrown.
            return Domain::RepositoryDetails {
                .history = historyRead.get(), .people = peopleRead.get(), .contents = contentsRead.get()
            };
        },
        token);
}

Domain::BranchHistory RepositoryDetailsReader::history(
    const QString& root, bool headUnborn, const Domain::CancellationToken& token) const
{
    // rev-list counts a commit once however many refs reach it. HEAD is added for commits that
    // only a detached HEAD reaches, and left out when unborn, as it would not resolve.
    QStringList all { u"rev-list"_s, u"--count"_s, u"--branches"_s, u"--remotes"_s, u"--tags"_s };
    if (!headUnborn)
        all += u"HEAD"_s;
    all += u"--"_s;
    // Other branches, remotes or tags can hold commits while the current branch has none, so the
    // full count is still read.
    if (headUnborn)
        return Domain::BranchHistory { .commits = 0, .allCommits = count(root, all, token) };

    const auto allRead = started([&] { return count(root, all, token); });
    const auto headRead = started([&] {
        return count(root, { u"rev-list"_s, u"--count"_s, u"HEAD"_s, u"--"_s }, token);
    });
    const auto rootsRead = started([&] {
        return dates(root,
            { u"log"_s, u"--no-show-signature"_s, u"--max-parents=0"_s, u"--format=%aI"_s, u"HEAD"_s, u"--"_s }, token);
    });
    const auto latestRead = started([&] {
        return dates(
            root, { u"log"_s, u"--no-show-signature"_s, u"-1"_s, u"--format=%aI"_s, u"HEAD"_s, u"--"_s }, token);
    });
    waitAll(allRead, headRead, rootsRead, latestRead);

    // A history can have several parentless commits, for example after unrelated histories were
    // merged. The earliest readable author date wins, and if none is readable the value stays
    // empty.
    std::optional<QDateTime> first;
    for (const std::optional<QDateTime>& date : rootsRead.get()) {
        if (date && (!first || *date < *first))
            first = date;
    }
    // The reference points into the future's shared state, which latestRead keeps alive until the
    // return.
    const QList<std::optional<QDateTime>>& latest = latestRead.get();
    // One commit must give exactly one line. A line with an unreadable date still counts as an
    // entry, so it passes both checks and leaves the latest date empty.
    if (latest.isEmpty())
        throw Domain::InvalidOperationException(QStringLiteral("Sequence contains no elements"));
    if (latest.size() > 1)
        throw Domain::InvalidOperationException(QStringLiteral("Sequence contains more than one element"));
    return Domain::BranchHistory {
        .commits = headRead.get(), .allCommits = allRead.get(), .first = first, .latest = latest.first()
    };
}

QList<Domain::Contributor> RepositoryDetailsReader::people(
    const QString& root, const Domain::CancellationToken& token) const
{
    const GitResult result = fsmonitorOff_.run(root,
        { u"shortlog"_s, u"--summary"_s, u"--numbered"_s, u"--email"_s, u"--encoding=UTF-8"_s, u"HEAD"_s, u"--"_s },
        token);
    return ShortlogParser::parse(QString::fromUtf8(result.standardOutput));
}

Domain::RepositoryContents RepositoryDetailsReader::contents(
    const QString& root, bool countLfsFiles, const Domain::CancellationToken& token) const
{
    const auto refsRead = started([&] {
        return fsmonitorOff_.run(root,
            { u"for-each-ref"_s, u"--format=%(refname)%00%(symref)"_s, u"refs/heads"_s, u"refs/remotes"_s,
                u"refs/tags"_s },
            token);
    });
    const auto stashesRead = started([&] {
        return fsmonitorOff_.run(root, { u"stash"_s, u"list"_s, u"--format=%H"_s }, token);
    });
    const auto submodulesRead = started([&] { return submodules(root, token); });
    const auto lfsRead = started([&] {
        return countLfsFiles ? LfsTreeInspector(fsmonitorOff_).countLfs(root, QStringLiteral("HEAD"), token) : 0;
    });
    const auto gitDirRead = started([&] {
        return fsmonitorOff_.run(root,
            { u"rev-parse"_s, u"--path-format=absolute"_s, u"--git-common-dir"_s, u"--is-shallow-repository"_s },
            token);
    });
    const auto worktreesRead = started([&] {
        return fsmonitorOff_.run(root, { u"worktree"_s, u"list"_s, u"--porcelain"_s, u"-z"_s }, token);
    });
    waitAll(refsRead, stashesRead, submodulesRead, lfsRead, gitDirRead, worktreesRead);

    QStringList names;
    for (const QString& line : lines(refsRead.get().standardOutput)) {
        // An ordinary ref has an empty second field, so its line splits into the name and an empty
        // string. A symbolic ref such as refs/remotes/origin/HEAD names its target there and is
        // not counted as a branch.
        const QStringList fields = line.split(QChar(u'\0'));
        if (fields.size() < 2)
            throw Domain::FormatException(QStringLiteral("Invalid ref record."));
        if (fields[1].isEmpty())
            names += fields[0];
    }
    const QStringList gitDir = lines(gitDirRead.get().standardOutput);
    // One line for each of the two questions, in the order asked: the common directory, then true
    // or false for shallow.
    if (gitDir.size() != 2)
        throw Domain::FormatException(QStringLiteral("Invalid rev-parse answer."));
    const int submoduleCount = submodulesRead.get();
    const int lfsFiles = lfsRead.get();
    // The list includes the main working tree, which is taken off below: three "worktree " entries
    // give 2. The lower bound keeps an empty list at 0.
    int worktrees = 0;
    for (const QByteArray& record : worktreesRead.get().standardOutput.split('\0')) {
        if (record.startsWith("worktree "))
            ++worktrees;
    }
    // Measured after the other reads because it needs the directory that rev-parse gave. That is
    // the common directory, so a linked worktree reports the size of the shared repository.
    const qint64 gitSize = std::async(std::launch::async, [&] { return sizeOf(gitDir[0], token); }).get();
    return Domain::RepositoryContents { .localBranches = count(names, QStringLiteral("refs/heads/")),
        .remoteBranches = count(names, QStringLiteral("refs/remotes/")),
        .tags = count(names, QStringLiteral("refs/tags/")),
        .stashes = static_cast<int>(lines(stashesRead.get().standardOutput).size()),
        .submodules = submoduleCount,
        .lfsFiles = lfsFiles,
        .gitSize = gitSize,
        .isShallow = gitDir[1] == QLatin1String("true"),
        .worktrees = std::max(0, worktrees - 1) };
}

// Counts the gitlinks found for the listed paths, not the listed entries themselves. Entries
// without a path are passed over.
int RepositoryDetailsReader::submodules(const QString& root, const Domain::CancellationToken& token) const
{
    QStringList paths;
    for (const SubmodulePaths::Submodule& submodule : SubmodulePaths::listed(plain_, root, token)) {
        if (submodule.path)
            paths += *submodule.path;
    }
    if (paths.isEmpty())
        return 0;
    return static_cast<int>(SubmodulePaths::gitlinks(plain_, root, paths, token).size());
}

int RepositoryDetailsReader::count(
    const QString& root, const QStringList& arguments, const Domain::CancellationToken& token) const
{
    const GitResult result = fsmonitorOff_.run(root, arguments, token);
    bool ok = false;
    // Fails on an empty answer and on a count above 2147483647, rather than passing either on as
    // 0.
    const int value = GitBytes::text(result.standardOutput).trimmed().toInt(&ok);
    if (!ok)
        throw Domain::FormatException(QStringLiteral("Input string was not in a correct format."));
    return value;
}

QList<std::optional<QDateTime>> RepositoryDetailsReader::dates(
    const QString& root, const QStringList& arguments, const Domain::CancellationToken& token) const
{
    const GitResult result = fsmonitorOff_.run(root, arguments, token);
    QList<std::optional<QDateTime>> list;
    for (const QString& line : lines(result.standardOutput)) {
        const QDateTime date = QDateTime::fromString(line, Qt::ISODate);
        // An unreadable date keeps its place as an empty entry, so the list stays as long as the
        // output; history() relies on that when it checks for exactly one.
        list += date.isValid() ? std::optional(date) : std::nullopt;
    }
    return list;
}

QStringList RepositoryDetailsReader::lines(QByteArrayView bytes)
{
    // Skipping empty parts drops the piece after the final newline: "a\nb\n" gives two lines and
    // empty output gives none, which makes the stash count 0.
    return GitBytes::decodeLenient(bytes).split(u'\n', Qt::SkipEmptyParts);
}

int RepositoryDetailsReader::count(const QStringList& names, const QString& prefix)
{
    return static_cast<int>(std::count_if(
        names.cbegin(), names.cend(), [&prefix](const QString& name) { return name.startsWith(prefix); }));
}

qint64 RepositoryDetailsReader::sizeOf(const QString& folder, const Domain::CancellationToken& token)
{
    // Adds up file lengths, not the disk blocks used. The token is checked again for each file, so
    // a large object store can be abandoned midway.
    qint64 total = 0;
    token.throwIfCancellationRequested();
    QDirIterator files(
        folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        token.throwIfCancellationRequested();
        files.next();
        const QFileInfo file = files.fileInfo();
        // Links add nothing, so a file stored elsewhere is not counted as part of this folder.
        if (!file.isSymLink())
            total += file.size();
    }
    return total;
}

} // namespace Orvo::Infrastructure
