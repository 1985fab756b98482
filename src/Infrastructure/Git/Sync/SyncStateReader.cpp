#include "Infrastructure/Git/Sync/SyncStateReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Accounts/RemoteAccountStore.h"
#include "Infrastructure/Git/Branches/RemoteRefParser.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Sync/BranchHistory.h"
#include "Infrastructure/Git/Sync/SyncBranchList.h"
#include "Infrastructure/Git/Sync/UpstreamHistory.h"

#include <QRegularExpression>
#include <QStringList>

#include <future>
#include <utility>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

namespace {

const QString& listingFormat()
{
    static const QString text = u"--format=%(refname)%00%(objectname)%00%(symref)"_s;
    return text;
}

// Two whole numbers apart by white space, as git counts commits; none for anything else.
std::optional<std::pair<int, int>> countPair(const QString& text)
{
    static const QRegularExpression whiteSpace(u"\\s+"_s);
    const QStringList parts = text.split(whiteSpace, Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return std::nullopt;
    const DecimalRules<int> signedNumber { .sign = true };
    const std::optional<int> first = GitBytes::decimal<int>(parts[0], signedNumber).value;
    const std::optional<int> second = GitBytes::decimal<int>(parts[1], signedNumber).value;
    if (!first || !second)
        return std::nullopt;
    return std::pair { *first, *second };
}

} // namespace

const QString& SyncStateReader::invalidCounts()
{
    static const QString text = u"Invalid ahead/behind result."_s;
    return text;
}

SyncStateReader::SyncStateReader(PresetGitRunner runner, RemoteConfigurationReader configurations,
    GitRefNameValidator validator, std::shared_ptr<const RemoteAccountStore> accountStore)
    : runner_(std::move(runner))
    , configurations_(std::move(configurations))
    , validator_(std::move(validator))
    , accountStore_(std::move(accountStore))
{
}

Domain::RepositorySyncState SyncStateReader::readState(const Domain::RepositorySnapshot& snapshot,
    const QString& remoteName, const std::optional<QString>& upstream, const Domain::CancellationToken& token) const
{
    const QString& root = snapshot.root;
    // The remote-tracking refs and the saved account choices need only the remote's name: git is asked for them
    // while the configuration is read, and their answers (or failures) are taken where they were always taken. A
    // name the repository does not list is refused before git is asked anything, as reading the configuration
    // refuses it.
    if (!snapshot.remote(remoteName))
        throw Domain::ArgumentException(RemoteConfigurationReader::missingRemote());
    std::future<GitResult> listingRun = std::async(std::launch::async, [&] {
        return runner_.run(root,
            { u"for-each-ref"_s, u"--count="_s + QString::number(SyncBranchList::maximumRefs), listingFormat(),
                u"refs/remotes/"_s + remoteName + u'/' },
            token);
    });
    std::future<RemoteAccountStore::SavedChoices> savedAccounts;
    if (accountStore_)
        savedAccounts
            = std::async(std::launch::async, [&] { return accountStore_->readSaved(root, remoteName, token); });
    // The counts depend on nothing but the two commits: those against the upstream's tip as the snapshot read it are
    // asked alongside the listing, and taken only when the listing shows the chosen branch's tip at that same commit.
    // A tip moved since the snapshot is counted again once the listing has shown it.
    // The snapshot's status counted them already when it names that tip.
    std::optional<QString> guessedTip;
    std::future<Counts> guessedCounts;
    if (snapshot.head && snapshot.upstreamHead && snapshot.trackingRemote == remoteName
        && !(snapshot.upstreamAhead && snapshot.upstreamBehind) && Domain::GitObjectId::isValid(*snapshot.head)
        && Domain::GitObjectId::isValid(*snapshot.upstreamHead)) {
        guessedTip = snapshot.upstreamHead;
        guessedCounts = std::async(
            std::launch::async, [&] { return readCounts(root, snapshot.head, snapshot.upstreamHead, token); });
    }
    const RemoteConfiguration configuration = configurations_.read(snapshot, remoteName, token);
    SyncBranchList list(configuration.mappings);

    const GitResult listing = listingRun.get();
    const QStringList lines = GitBytes::strictText(listing.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
        list.addFetched(line);

    std::optional<QString> upstreamRef = upstream;
    if (!upstreamRef && snapshot.trackingRemote == remoteName)
        upstreamRef = snapshot.upstreamBranchRef;
    // A configured upstream whose remote-tracking ref was never fetched is still listed.
    addMissingBranch(root, list, upstreamRef, false, token);

    // The current branch is offered as a new branch when the remote has none of its name.
    std::optional<QString> localRef;
    if (snapshot.branch)
        localRef = u"refs/heads/"_s + *snapshot.branch;
    addMissingBranch(root, list, localRef, true, token);

    const std::optional<Domain::SyncBranch> chosen = list.choose(upstreamRef);
    const std::optional<QString> trackingHead = chosen ? list.head(chosen->trackingRef) : std::nullopt;
    Counts counts;
    if (guessedCounts.valid() && trackingHead == guessedTip)
        counts = guessedCounts.get();
    else
        counts = countsOf(snapshot, chosen ? chosen->trackingRef : std::nullopt, trackingHead, token);

    // Diverged, and the upstream's tip was once the tip of this branch: the branch was rewritten after the push.
    bool rewritten = false;
    if (counts.ahead && counts.behind && *counts.ahead > 0 && *counts.behind > 0 && localRef && trackingHead)
        rewritten = BranchHistory::wasTip(runner_, root, *localRef, *trackingHead, token);

    Domain::RepositorySyncState state {
        .remote = configuration.remote,
        .branches = list.visible(chosen),
        .branch = chosen,
        .ahead = counts.ahead,
        .behind = counts.behind,
        .message = list.message(configuration.remote, chosen),
        .trackingHead = trackingHead,
    };
    if (accountStore_)
        state.accounts = configuration.chooseAccount(*accountStore_, savedAccounts.get(), token);
    state.rewritten = rewritten;
    return state;
}

Domain::RepositorySyncState SyncStateReader::recount(const Domain::RepositorySnapshot& snapshot,
    Domain::RepositorySyncState state, const Domain::CancellationToken& token) const
{
    const Counts counts
        = countsOf(snapshot, state.branch ? state.branch->trackingRef : std::nullopt, state.trackingHead, token);
    // Diverged, and the upstream's tip was once the tip of this branch: the branch was rewritten after the push.
    bool rewritten = false;
    if (counts.ahead && counts.behind && *counts.ahead > 0 && *counts.behind > 0 && snapshot.branch
        && state.trackingHead)
        rewritten = BranchHistory::wasTip(
            runner_, snapshot.root, u"refs/heads/"_s + *snapshot.branch, *state.trackingHead, token);
    state.ahead = counts.ahead;
    state.behind = counts.behind;
    state.rewritten = rewritten;
    return state;
}

SyncStateReader::Upstream SyncStateReader::readUpstream(const Domain::RepositorySnapshot& snapshot,
    const Domain::SyncBranch& branch, const Domain::CancellationToken& token) const
{
    // Without a remote-tracking ref there is nothing to read (and an empty pattern would list every ref).
    if (!branch.trackingRef)
        return Upstream {};
    const QString& trackingRef = *branch.trackingRef;
    // The tip, its tree and its counts against the head come from one listing, so all describe the same tip.
    QString format = listingFormat() + u"%00%(tree)"_s;
    if (snapshot.head) {
        Domain::GitObjectId::validate(*snapshot.head);
        format += u"%00%(ahead-behind:"_s + *snapshot.head + u')';
    }
    const GitResult listing = runner_.run(snapshot.root, { u"for-each-ref"_s, format, trackingRef }, token);
    std::optional<QString> tip;
    QString tree;
    QString countsText;
    const QStringList lines = GitBytes::decodeStrict(listing.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    for (QString line : lines) {
        if (snapshot.head) {
            const qsizetype end = line.lastIndexOf(QChar(u'\0'));
            countsText = end < 0 ? QString() : line.mid(end + 1);
            line.truncate(end < 0 ? 0 : end);
        }
        // The tree follows the listing's three fields; a record without it leaves the tree to be read by the merge.
        QString recordTree;
        if (line.count(QChar(u'\0')) == 3) {
            const qsizetype end = line.lastIndexOf(QChar(u'\0'));
            recordTree = line.mid(end + 1);
            line.truncate(end);
        }
        const RemoteRefRecord record = RemoteRefParser::parse(line);
        if (record.refName == trackingRef && !record.isSymbolic) {
            tip = record.objectId;
            tree = recordTree;
            break;
        }
    }

    Counts counts;
    if (tip && snapshot.head) {
        Domain::GitObjectId::validate(*tip);
        // Git gives the tip's commits the head lacks first, then the head's commits the tip lacks.
        const std::optional<std::pair<int, int>> pair = countPair(countsText);
        if (!pair)
            throw Domain::FormatException(invalidCounts());
        counts = Counts { .ahead = pair->second, .behind = pair->first };
    }
    bool dropped = false;
    if (counts.ahead && *counts.ahead > 0)
        dropped = UpstreamHistory::dropped(
            runner_, snapshot.root, snapshot.commonDirectory, *snapshot.head, trackingRef, *tip, *counts.ahead, token);
    // A tip that is no commit has no tree.
    std::optional<QString> tipTree;
    if (tip && Domain::GitObjectId::isValid(tree))
        tipTree = tree;
    return Upstream { .tip = tip, .dropped = dropped, .behind = counts.behind, .ahead = counts.ahead, .tree = tipTree };
}

SyncStateReader::Counts SyncStateReader::readCounts(const QString& root, const std::optional<QString>& head,
    const std::optional<QString>& tip, const Domain::CancellationToken& token) const
{
    if (!head || !tip)
        return Counts {};
    Domain::GitObjectId::validate(*head);
    Domain::GitObjectId::validate(*tip);

    const GitResult result = runner_.run(
        root, { u"rev-list"_s, u"--left-right"_s, u"--count"_s, *head + u"..."_s + *tip, u"--"_s }, token);
    // Commits only the head has, then commits only the tip has.
    const std::optional<std::pair<int, int>> pair = countPair(GitBytes::decodeStrict(result.standardOutput));
    if (!pair)
        throw Domain::FormatException(invalidCounts());
    return Counts { .ahead = pair->first, .behind = pair->second };
}

SyncStateReader::Counts SyncStateReader::countsOf(const Domain::RepositorySnapshot& snapshot,
    const std::optional<QString>& trackingRef, const std::optional<QString>& tip,
    const Domain::CancellationToken& token) const
{
    if (snapshot.head && snapshot.upstream && snapshot.upstreamAhead && snapshot.upstreamBehind && tip
        && tip == snapshot.upstreamHead && trackingRef == u"refs/remotes/"_s + *snapshot.upstream)
        return Counts { .ahead = snapshot.upstreamAhead, .behind = snapshot.upstreamBehind };
    return readCounts(snapshot.root, snapshot.head, tip, token);
}

void SyncStateReader::addMissingBranch(const QString& root, SyncBranchList& list, const std::optional<QString>& ref,
    bool isNew, const Domain::CancellationToken& token) const
{
    const std::optional<Domain::SyncBranch> branch = list.missingBranch(ref, isNew);
    if (branch && validator_.isValidRef(root, branch->sourceRef, false, token))
        list.append(*branch);
}

} // namespace Orvo::Infrastructure
