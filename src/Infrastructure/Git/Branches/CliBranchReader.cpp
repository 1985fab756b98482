/*
 * Answers questions about branches, tags and the history behind HEAD by running git and parsing
 * its output. The public reads wrap their work in a time limit and pass the limited token down to
 * private helpers, so several git runs can share one limit. Listings are split as raw bytes and
 * decoded late; views into them are valid only while the git result they came from is alive.
 * Revisions from callers are checked for a leading '-' before the commands here receive them. A
 * malformed branch record or an invalid object id throws instead of giving a partial list.
 */
#include "Infrastructure/Git/Branches/CliBranchReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/RefNames.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Sync/RemoteRefspecMapping.h"
#include "Infrastructure/Git/Branches/BranchRefParser.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitConfigParser.h"
#include "Infrastructure/Git/Parsing/GitConfiguration.h"
#include "Infrastructure/Git/Parsing/NulRecordReader.h"
#include "Infrastructure/Git/Parsing/PathBatches.h"
#include "Infrastructure/Git/Processes/LocalGitPreset.h"
#include "Infrastructure/Git/Processes/ReadTimeout.h"
#include "Infrastructure/Git/State/CommitObject.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <array>
#include <exception>
#include <future>

namespace Orvo::Infrastructure {

using Domain::BranchInfo;
using Domain::CancellationToken;
using Domain::RemoteRefspecMapping;

namespace {

const QString localPrefix = QStringLiteral("refs/heads/");
const QString remotePrefix = QStringLiteral("refs/remotes/");
// Tag refs are looked at as git's bytes.
constexpr QByteArrayView tagRefPrefix("refs/tags/");
const QString head = QStringLiteral("HEAD");

// Whether the text can be handed to git as a revision: a text starting with '-' would be read as an option.
bool namesRevision(const QString& commit)
{
    return !commit.isEmpty() && !commit.startsWith(u'-');
}

// Unlike the yes-or-no reads, which answer a bad revision with false or nothing, callers of this
// one get an exception before git starts. The returned reference is the argument itself.
const QString& checkedRevision(const QString& commit)
{
    if (!namesRevision(commit))
        throw Domain::ArgumentException(QStringLiteral("Expected a commit id or revision."));
    return commit;
}

// The non-empty lines of git's output, as bytes, one after another.
class OutputLines {
public:
    // Only a view is kept, so the output must outlive this object and the lines it hands out.
    explicit OutputLines(QByteArrayView output)
        : output_(output)
    {
    }

    // The output "a\n\nb" gives "a", then "b", then nothing. After a last line without a line
    // feed, start_ is one past the size, which the loop condition treats as the end.
    std::optional<QByteArrayView> next()
    {
        while (start_ < output_.size()) {
            qsizetype end = output_.indexOf('\n', start_);
            if (end < 0)
                end = output_.size();
            const QByteArrayView line = output_.sliced(start_, end - start_);
            start_ = end + 1;
            if (!line.isEmpty())
                return line;
        }
        return std::nullopt;
    }

private:
    QByteArrayView output_;
    qsizetype start_ = 0;
};

// One line of the tag listing: ref name, object type, object id, peeled type, peeled id, subject.
constexpr qsizetype tagFields = 6;
using TagLine = std::array<QByteArrayView, tagFields>;

// The line's NUL-separated fields, empty ones kept; none unless there are exactly six.
std::optional<TagLine> tagLine(QByteArrayView line)
{
    TagLine fields;
    qsizetype start = 0;
    for (qsizetype index = 0; index < tagFields - 1; ++index) {
        const qsizetype end = line.indexOf('\0', start);
        if (end < 0)
            return std::nullopt;
        fields[index] = line.sliced(start, end - start);
        start = end + 1;
    }
    fields[tagFields - 1] = line.sliced(start);
    if (fields[tagFields - 1].contains('\0'))
        return std::nullopt;
    return fields;
}

// A remote-tracking ref as a branch: "refs/remotes/" then a remote name, '/' and a branch name, neither empty.
std::optional<BranchInfo> remoteBranch(const QString& ref, const QString& id)
{
    // For "refs/remotes/origin/feature/a" the name is "origin/feature/a" and the remote "origin":
    // the first slash ends the remote's name, later ones belong to the branch.
    // "refs/remotes/origin" has no slash after the prefix and is no branch.
    if (ref.size() <= remotePrefix.size() || !ref.startsWith(remotePrefix))
        return std::nullopt;
    const QString name = ref.mid(remotePrefix.size());
    const qsizetype slash = name.indexOf(u'/');
    if (slash <= 0 || slash == name.size() - 1)
        return std::nullopt;
    return BranchInfo { .name = name, .ref = ref, .head = id, .isRemote = true, .remote = name.left(slash) };
}

// The first mapping that covers the tracking ref decides. Later mappings are not asked, whatever
// localBranch makes of the source that was found.
std::optional<QString> nameOnRemote(const QList<RemoteRefspecMapping>& mappings, const QString& trackingRef)
{
    for (const RemoteRefspecMapping& mapping : mappings) {
        if (const std::optional<QString> source = mapping.sourceFor(trackingRef))
            return Domain::RefNames::localBranch(*source);
    }
    return std::nullopt;
}

} // namespace

// The two preview readers are built from runner_ and not from the parameter, which has been moved
// from by then. For that, runner_ has to be declared before them in the class.
CliBranchReader::CliBranchReader(std::shared_ptr<const GitProcessRunner> runner)
    : runner_(std::move(runner), LocalGitPreset::fsmonitorOff())
    , merges_(runner_)
    , rebases_(runner_)
{
}

Domain::MergePreview CliBranchReader::previewMerge(
    const QString& root, const QString& into, const QString& from, const CancellationToken& token) const
{
    return ReadTimeout::run<Domain::MergePreview>(
        readLimit, [&](const CancellationToken& limited) { return merges_.read(root, into, from, limited); }, token);
}

Domain::RebasePreview CliBranchReader::previewRebase(
    const QString& root, const QString& target, const CancellationToken& token) const
{
    return ReadTimeout::run<Domain::RebasePreview>(
        readLimit, [&](const CancellationToken& limited) { return rebases_.read(root, target, limited); }, token);
}

GitResult CliBranchReader::mustSucceed(const QString& root, const QStringList& arguments,
    const CancellationToken& token, const PresetRunOptions& options) const
{
    return runner_.run(root, arguments, token, options);
}

// Used where the exit code is itself the answer, or where a failure means no answer; the caller
// has to look at it.
GitResult CliBranchReader::anyExit(
    const QString& root, const QStringList& arguments, const CancellationToken& token) const
{
    return runner_.run(root, arguments, token, { .allowedExit = AllowedExit::any });
}

// Git exits with 0 for an ancestor, 1 for any other commit and a higher code for an error such as
// an unknown revision. Everything but 0 counts as no. A commit is its own ancestor, so HEAD gives
// yes.
bool CliBranchReader::isAncestorOfHead(const QString& root, const QString& commit, const CancellationToken& token) const
{
    return anyExit(root, { QStringLiteral("merge-base"), QStringLiteral("--is-ancestor"), commit, head }, token)
               .exitCode
        == 0;
}

// No mappings are passed, so branches reads the fetch refspecs from the configuration itself when
// it first needs them.
Domain::BranchSet CliBranchReader::readBranches(const QString& root, const CancellationToken& token) const
{
    return ReadTimeout::run<Domain::BranchSet>(
        readLimit,
        [&](const CancellationToken& limited) {
            return branches(root, startBranchListing(root, limited).finish(), limited);
        },
        token);
}

Domain::BranchSet CliBranchReader::readBranches(
    const QString& root, const QStringList& fetchRefspecs, const CancellationToken& token) const
{
    QList<RemoteRefspecMapping> mappings;
    for (const QString& line : fetchRefspecs) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0)
            continue;
        if (std::optional<RemoteRefspecMapping> mapping
            = RemoteRefspecMapping::parse(line.mid(tab + 1), line.left(tab)))
            mappings.append(*mapping);
    }
    return ReadTimeout::run<Domain::BranchSet>(
        readLimit,
        [&](const CancellationToken& limited) {
            // Even an empty list is passed as a value, so that branches takes it as known and does
            // not ask git for the configuration.
            return branches(root, startBranchListing(root, limited).finish(), limited, mappings);
        },
        token);
}

CliBranchReader::BranchesAndTags CliBranchReader::readBranchesAndTags(
    const QString& root, const CancellationToken& token) const
{
    return ReadTimeout::run<BranchesAndTags>(
        readLimit,
        [&](const CancellationToken& limited) {
            // Two listings of different orders and limits, side by side: each is read while the other runs, so a
            // full pipe holds neither back. The tag listing is ended unread when the branch listing fails.
            const Domain::CancellationSource tagsRead = Domain::CancellationSource::linkedTo(limited);
            PresetGitRunner::Started branchListing = startBranchListing(root, limited);
            PresetGitRunner::Started tagListing = startTagListing(root, tagsRead.token());
            // The task holds tagListing by reference, so it must have ended before that goes out
            // of scope. The future is declared later and is therefore destroyed first, and its
            // destructor waits for the task.
            std::future<GitResult> tagRefs
                = std::async(std::launch::async, [&tagListing] { return tagListing.finish(); });
            BranchesAndTags both;
            std::exception_ptr branchFailure;
            try {
                const GitResult branchRefs = branchListing.finish();
                try {
                    both.branches = branches(root, branchRefs, limited);
                } catch (...) {
                    // The tag listing's own failure comes first, as it would in two reads one after the other.
                    branchFailure = std::current_exception();
                }
            } catch (...) {
                // The cancellation comes before the wait, otherwise a failed branch listing would
                // be reported only after all the tags had been read.
                tagsRead.cancel();
                tagRefs.wait();
                throw;
            }
            const GitResult tagResult = tagRefs.get();
            if (branchFailure)
                std::rethrow_exception(branchFailure);
            both.tags = tags(root, tagResult, limited);
            return both;
        },
        token);
}

PresetGitRunner::Started CliBranchReader::startBranchListing(const QString& root, const CancellationToken& token) const
{
    // The last sort key given counts most: the checked-out branch comes first, then refs that are
    // not symbolic, then names in order. A cut at the limit therefore keeps the current branch and
    // drops symbolic refs first. One line more than the limit is requested, so that branches can
    // tell a full list from a cut one.
    return runner_.start(root,
        { QStringLiteral("for-each-ref"), QStringLiteral("--count=%1").arg(listLimit + 1),
            QStringLiteral("--sort=refname"), QStringLiteral("--sort=symref"), QStringLiteral("--sort=-HEAD"),
            QStringLiteral("--format=%(refname)%00%(objectname)%00%(upstream)%00%(symref)%00%(HEAD)"),
            QStringLiteral("refs/heads"), QStringLiteral("refs/remotes") },
        token);
}

Domain::BranchSet CliBranchReader::branches(const QString& root, const GitResult& listing,
    const CancellationToken& token, std::optional<QList<RemoteRefspecMapping>> mappings) const
{
    Domain::BranchSet set;
    int counted = 0;
    OutputLines lines(listing.standardOutput);
    while (const std::optional<QByteArrayView> line = lines.next()) {
        const BranchRefRecord record = BranchRefParser::parse(*line);
        // Symbolic refs such as "refs/remotes/origin/HEAD" only repeat another branch. They are
        // skipped before the count, so they never make the list look truncated.
        if (!record.symbolicTarget.isEmpty())
            continue;
        // The record after the last permitted one only proves that there are more; it sets the
        // mark and is not added.
        if (++counted > listLimit) {
            set.truncated = true;
            break;
        }
        if (!Domain::GitObjectId::isValid(record.objectId))
            throw Domain::FormatException(QStringLiteral("Invalid branch object ID."));
        if (record.refName.size() > localPrefix.size() - 1 && record.refName.startsWith(localPrefix)) {
            const QString name = record.refName.mid(localPrefix.size());
            set.local.append(BranchInfo { .name = name,
                .ref = record.refName,
                .head = record.objectId,
                .upstream = record.upstream.isEmpty() ? std::nullopt : std::optional<QString>(record.upstream) });
            // With a detached HEAD no ref carries the mark, and current keeps its initial value.
            if (record.isHead)
                set.current = name;
            continue;
        }
        std::optional<BranchInfo> remote = remoteBranch(record.refName, record.objectId);
        if (!remote)
            continue;
        // The configuration is read at the first remote branch and kept for the rest, so a
        // repository without remote branches costs no extra run.
        if (!mappings)
            mappings = fetchMappings(root, token);
        remote->nameOnRemote = nameOnRemote(*mappings, record.refName);
        set.remote.append(*remote);
    }
    return set;
}

QList<RemoteRefspecMapping> CliBranchReader::fetchMappings(const QString& root, const CancellationToken& token) const
{
    // Git exits with 1 when no key matches. That is accepted here, since a repository without
    // remotes is no error and gives an empty list.
    const GitResult result = mustSucceed(root,
        { QStringLiteral("config"), QStringLiteral("--null"), QStringLiteral("--get-regexp"),
            QStringLiteral("^remote\\..*\\.fetch$") },
        token, { .allowedExit = AllowedExit::zeroOrOne });
    QList<RemoteRefspecMapping> mappings;
    if (result.standardOutput.isEmpty())
        return mappings;
    const GitConfiguration configuration(GitConfigParser::parse(result.standardOutput));
    constexpr qsizetype keyStart = 7; // "remote."
    constexpr qsizetype keyEnd = 6; // ".fetch"
    for (const GitConfigEntry& entry : configuration.normalizedEntries()) {
        // The name is what remains between the fixed ends: "remote.origin.fetch" has 19
        // characters, and 19 - 7 - 6 leaves the 6 of "origin". Cutting from both ends keeps a
        // remote name that contains dots whole.
        const QString remote = entry.key.mid(keyStart, entry.key.size() - keyStart - keyEnd);
        if (std::optional<RemoteRefspecMapping> mapping
            = RemoteRefspecMapping::parse(entry.value.value_or(QString()), remote))
            mappings.append(*mapping);
    }
    return mappings;
}

QList<Domain::TagInfo> CliBranchReader::readTags(const QString& root, const CancellationToken& token) const
{
    return ReadTimeout::run<QList<Domain::TagInfo>>(
        readLimit,
        [&](const CancellationToken& limited) { return tags(root, startTagListing(root, limited).finish(), limited); },
        token);
}

// Git itself cuts the list at the limit, highest versions first. No extra line is requested as for
// branches, because the returned list has no mark for a cut.
PresetGitRunner::Started CliBranchReader::startTagListing(const QString& root, const CancellationToken& token) const
{
    // Version order with a pre-release ("v2.0-rc1") below its release: git ranks a hyphenated suffix before the
    // plain version only when told it is one. Given after the user's own suffixes, it leaves their order as it is.
    return runner_.start(root,
        { QStringLiteral("-c"), QStringLiteral("versionsort.suffix=-"), QStringLiteral("for-each-ref"),
            QStringLiteral("--count=%1").arg(listLimit), QStringLiteral("--sort=-v:refname"),
            QStringLiteral("--format=%(refname)%00%(objecttype)%00%(objectname)%00%(*objecttype)%00%(*objectname)%00%("
                           "contents:subject)"),
            QStringLiteral("refs/tags") },
        token);
}

// Two passes over the listing: the first collects the tags that point to other tags, so that a
// single git run can resolve them all, and the second builds the result in the listing's order.
QList<Domain::TagInfo> CliBranchReader::tags(
    const QString& root, const GitResult& listing, const CancellationToken& token) const
{
    // The fields stay git's bytes; only what a tag record shows is decoded, each field on its own (the same text as
    // decoding the whole output, since a line feed or NUL never belongs to a UTF-8 sequence).
    QList<TagLine> records;
    // The ids are copied because commitsOf takes owned bytes. The set beside it and the records
    // hold views into the listing, which the caller keeps alive.
    QList<QByteArray> nested;
    QSet<QByteArrayView> seen;
    OutputLines lines(listing.standardOutput);
    while (const std::optional<QByteArrayView> line = lines.next()) {
        // A line with the wrong number of fields costs only that tag, whereas a malformed branch
        // line fails the whole branch listing.
        const std::optional<TagLine> fields = tagLine(*line);
        if (!fields)
            continue;
        // A peeled type of "tag" means that the tagged object is itself a tag, whose id is in the
        // fifth field. Two tags of the same inner tag ask about it once.
        if ((*fields)[3] == "tag" && !seen.contains((*fields)[4])) {
            seen.insert((*fields)[4]);
            nested.append((*fields)[4].toByteArray());
        }
        records.append(*fields);
    }
    const QHash<QByteArray, QString> peeled = commitsOf(root, nested, token);

    QList<Domain::TagInfo> tags;
    tags.reserve(records.size());
    for (const TagLine& fields : records) {
        const QByteArrayView ref = fields[0];
        if (!ref.startsWith(tagRefPrefix))
            continue;
        // A lightweight tag names its commit, an annotated one peels to it; a tag of a tag was peeled above.
        std::optional<QString> target;
        if (fields[1] == "commit" || fields[3] == "commit") {
            const QByteArrayView id = fields[1] == "commit" ? fields[2] : fields[4];
            if (!Domain::GitObjectId::isValid(id))
                throw Domain::FormatException(QStringLiteral("Invalid tag object ID."));
            target = QString::fromLatin1(id);
        } else if (fields[3] == "tag") {
            // An inner tag that leads to no commit has no entry here, so the outer tag is left out
            // below.
            if (const auto found = peeled.constFind(fields[4].toByteArray()); found != peeled.constEnd())
                target = *found;
        }
        // Tags of trees and blobs name no commit.
        if (!target)
            continue;
        tags.append(Domain::TagInfo { .name = GitBytes::decodeLenient(ref.sliced(tagRefPrefix.size())),
            .commit = *target,
            .subject = GitBytes::decodeLenient(fields[5]) });
    }
    return tags;
}

QHash<QByteArray, QString> CliBranchReader::commitsOf(
    const QString& root, const QList<QByteArray>& ids, const CancellationToken& token) const
{
    // Only a tag whose peeled object is still a tag is asked about; a listing without one needs no run.
    if (ids.isEmpty())
        return {};
    QByteArray input;
    // The suffix makes git follow a chain of tags of any length down to its commit.
    for (const QByteArray& id : ids)
        input += id + "^{commit}\n";
    const GitResult result
        = mustSucceed(root, { QStringLiteral("cat-file"), QStringLiteral("--batch-check=%(objectname)") }, token,
            { .standardInput = input });
    QHash<QByteArray, QString> commits;
    qsizetype index = 0;
    const QByteArrayView output(result.standardOutput);
    qsizetype start = 0;
    // Answers pair with the ids in order, one a line; the text after the last line feed is an answer too.
    while (index < ids.size() && start <= output.size()) {
        qsizetype end = output.indexOf('\n', start);
        if (end < 0)
            end = output.size();
        const QByteArrayView answer = output.sliced(start, end - start);
        // For an object that leads to no commit git answers with a line that is not an id. It gets
        // no entry, but the index still moves on, which keeps later answers paired with their own
        // ids.
        if (Domain::GitObjectId::isValid(answer))
            commits.insert(ids[index], QString::fromLatin1(answer));
        ++index;
        start = end + 1;
    }
    return commits;
}

bool CliBranchReader::contains(const QString& root, const QString& commit, const CancellationToken& token) const
{
    return ReadTimeout::run<bool>(
        readLimit,
        [&](const CancellationToken& limited) {
            // A text that cannot be a revision is answered with false, without running git.
            return namesRevision(commit) && isAncestorOfHead(root, commit, limited);
        },
        token);
}

std::optional<int> CliBranchReader::distance(
    const QString& root, const QString& commit, const CancellationToken& token) const
{
    return ReadTimeout::run<std::optional<int>>(
        readLimit, [&](const CancellationToken& limited) { return distanceTo(root, commit, limited); }, token);
}

// Counts the commits reachable from HEAD but not from the given commit: 0 for HEAD itself, 3 when
// three commits were made on top of it. The ancestor test comes first because git would also count
// for an unrelated commit, where the number is no distance.
std::optional<int> CliBranchReader::distanceTo(
    const QString& root, const QString& commit, const CancellationToken& token) const
{
    if (!namesRevision(commit) || !isAncestorOfHead(root, commit, token))
        return std::nullopt;
    const GitResult result = anyExit(
        root, { QStringLiteral("rev-list"), QStringLiteral("--count"), commit + QStringLiteral("..HEAD") }, token);
    if (result.exitCode != 0)
        return std::nullopt;
    return GitBytes::decimal<int>(GitBytes::decodeLenient(result.standardOutput).trimmed()).value;
}

QList<Domain::GitPath> CliBranchReader::readNotInIndex(
    const QString& root, const QString& commit, const CancellationToken& token) const
{
    return ReadTimeout::run<QList<Domain::GitPath>>(
        readLimit,
        [&](const CancellationToken& limited) {
            // Compares the index with the commit; the filter keeps paths that the commit has and
            // the index lacks. Without "--no-renames" a path moved elsewhere in the index could be
            // shown as a rename and slip through the filter. The output is NUL-separated, so
            // unusual names arrive as unquoted bytes.
            const GitResult result = mustSucceed(root,
                { QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only"),
                    QStringLiteral("-z"), QStringLiteral("--no-renames"), QStringLiteral("--diff-filter=D"),
                    checkedRevision(commit) },
                limited);
            QList<Domain::GitPath> paths;
            for (const QByteArray& record : NulRecordReader::records(result.standardOutput))
                paths.append(Domain::GitPath(record));
            return paths;
        },
        token);
}

// Finds the ignored files that would be lost if the commit's files were written out. Candidates
// are the paths missing from the index; ignored files on or around them are listed, and those that
// already hold the commit's content are taken out again.
QList<Domain::GitPath> CliBranchReader::readIgnoredInTheWay(
    const QString& root, const QString& commit, const CancellationToken& token) const
{
    // This read has a time limit of its own, and the work below starts a second one, so the whole
    // call may take up to twice readLimit.
    const QList<Domain::GitPath> written = readNotInIndex(root, commit, token);
    if (written.isEmpty())
        return {};
    return ReadTimeout::run<QList<Domain::GitPath>>(
        readLimit,
        [&](const CancellationToken& limited) {
            QSet<QByteArray> paths;
            QSet<QByteArray> folders;
            QStringList pathspecs;
            for (const Domain::GitPath& path : written) {
                // A path git cannot be given as text cannot be asked about; the status rows still name it.
                if (!path.isDisplayable())
                    continue;
                paths.insert(path.bytes());
                pathspecs << path.display();
                // Each parent folder is asked about as well: "a/b/c.txt" adds "a" and "a/b",
                // because an ignored file called "a" would stand where the commit needs a folder.
                // The set keeps shared folders from being asked about twice.
                for (qsizetype slash = path.bytes().indexOf('/'); slash > 0;
                     slash = path.bytes().indexOf('/', slash + 1)) {
                    const QByteArray folder = path.bytes().left(slash);
                    if (!folders.contains(folder))
                        pathspecs << QString::fromUtf8(folder);
                    folders.insert(folder);
                }
            }
            QByteArray listing;
            // The paths are split over several runs to keep each command line short enough. Git
            // ends each name with a NUL, so the outputs can simply be joined.
            for (const QStringList& batch : PathBatches::of(pathspecs))
                listing += mustSucceed(root,
                    QStringList { QStringLiteral("ls-files"), QStringLiteral("-z"), QStringLiteral("--others"),
                        QStringLiteral("--ignored"), QStringLiteral("--exclude-standard"), QStringLiteral("--") }
                        + batch,
                    limited)
                               .standardOutput;
            const GitResult ignored { .standardOutput = listing };
            QList<QByteArray> found;
            QStringList same;
            for (const QByteArray& record : NulRecordReader::records(ignored.standardOutput)) {
                // The third kind of conflict: the commit has a file where the working tree has a
                // folder. With "out" in the commit, the ignored file "out/a.o" is in the way.
                const bool inAFolderOfTheCommit = std::any_of(paths.begin(), paths.end(),
                    [&record](const QByteArray& path) { return record.startsWith(path + '/'); });
                if (paths.contains(record) || folders.contains(record) || inAFolderOfTheCommit)
                    found.append(record);
                // Only a file at exactly the commit's path can be compared by content; the other
                // two kinds of conflict always count as lost.
                if (paths.contains(record))
                    same << QString::fromUtf8(record);
            }
            // A file at a path of the commit that already holds the commit's content loses nothing.
            QSet<QByteArray> unchanged;
            // Names are handed to hash-object a line each, so a name with a line break is never taken as unchanged.
            if (!same.isEmpty() && !same.join(QString()).contains(u'\n')) {
                QHash<QByteArray, QByteArray> committed;
                for (const QStringList& batch : PathBatches::of(same)) {
                    const GitResult tree = mustSucceed(root,
                        QStringList { QStringLiteral("ls-tree"), QStringLiteral("-z"), checkedRevision(commit),
                            QStringLiteral("--") }
                            + batch,
                        limited);
                    for (const QByteArray& record : NulRecordReader::records(tree.standardOutput)) {
                        // A record is mode, type and id separated by spaces, then a tab and the
                        // path. The id is therefore the third field, and the path may itself
                        // contain spaces.
                        const qsizetype tab = record.indexOf('\t');
                        const QList<QByteArray> fields = record.left(tab).split(' ');
                        if (tab > 0 && fields.size() == 3)
                            committed.insert(record.mid(tab + 1), fields[2]);
                    }
                }
                // Hashes the working files the way git would store them, so that the ids can be
                // compared with those in the commit's tree. Any exit is accepted because a file
                // that cannot be read must not fail the whole check.
                const GitResult hashed
                    = runner_.run(root, { QStringLiteral("hash-object"), QStringLiteral("--stdin-paths") }, limited,
                        { .allowedExit = AllowedExit::any, .standardInput = same.join(u'\n').toUtf8() + '\n' });
                const QList<QByteArray> ids = hashed.standardOutput.split('\n');
                // The ids come in the order of the names. After a failed run the loop does
                // nothing, so no file counts as unchanged and all those found are reported: in
                // doubt, a file is treated as lost.
                for (qsizetype at = 0; hashed.exitCode == 0 && at < same.size() && at < ids.size(); ++at) {
                    const QByteArray name = same[at].toUtf8();
                    if (committed.value(name) == ids[at])
                        unchanged.insert(name);
                }
            }
            QList<Domain::GitPath> lost;
            for (const QByteArray& record : found) {
                if (!unchanged.contains(record))
                    lost.append(Domain::GitPath(record));
            }
            return lost;
        },
        token);
}

std::optional<Domain::RewriteRange> CliBranchReader::readRewrite(
    const QString& root, const QString& commit, const CancellationToken& token) const
{
    return ReadTimeout::run<std::optional<Domain::RewriteRange>>(
        readLimit, [&](const CancellationToken& limited) { return rewrite(root, commit, limited); }, token);
}

// Describes the commits from the given one up to HEAD as steps of a rewrite, oldest first and each
// set to be picked. Gives nothing when the commit is not in HEAD's history.
std::optional<Domain::RewriteRange> CliBranchReader::rewrite(
    const QString& root, const QString& commit, const CancellationToken& token) const
{
    if (!namesRevision(commit) || !isAncestorOfHead(root, commit, token))
        return std::nullopt;
    // The output is the commit's own id followed by those of its parents. Two or more entries thus
    // mean that there is a parent, and the entry at index 1 is the first one; trimming removes the
    // line feed when it is also the last.
    const QStringList parents = GitBytes::decodeLenient(mustSucceed(root,
                                                            { QStringLiteral("rev-list"), QStringLiteral("--parents"),
                                                                QStringLiteral("-n"), QStringLiteral("1"), commit },
                                                            token)
                                                            .standardOutput)
                                    .split(u' ', Qt::SkipEmptyParts);
    std::optional<QString> base;
    if (parents.size() >= 2)
        base = parents[1].trimmed();
    // The range starts after the parent, so the given commit belongs to it. A commit without a
    // parent has nothing to exclude, and the whole history of HEAD is taken.
    const QString range = base ? *base + QStringLiteral("..HEAD") : head;

    // The closing "--" makes git read the range as a revision even if a file has the same name.
    const GitResult merges = mustSucceed(root,
        { QStringLiteral("rev-list"), QStringLiteral("--count"), QStringLiteral("--min-parents=2"), range,
            QStringLiteral("--") },
        token);
    const std::optional<int> mergeCount
        = GitBytes::decimal<int>(GitBytes::decodeLenient(merges.standardOutput).trimmed()).value;
    if (!mergeCount)
        throw Domain::FormatException(QStringLiteral("Invalid merge count."));

    // Oldest first is the order in which the steps are applied. The signature option overrides a
    // user setting that would add text to the output and break the records.
    const GitResult log = mustSucceed(root,
        { QStringLiteral("log"), QStringLiteral("--reverse"), QStringLiteral("-z"),
            QStringLiteral("--no-show-signature"), QStringLiteral("--encoding=UTF-8"),
            QStringLiteral("--format=%H%x1f%s%x1f%B"), range, QStringLiteral("--") },
        token);
    Domain::RewriteRange result { .base = base.value_or(QString()), .merges = *mergeCount };
    for (const QString& record : GitBytes::decodeLenient(log.standardOutput).split(QChar(u'\0'), Qt::SkipEmptyParts)) {
        // With "ab", the separator, "Fix", the separator and the message, first is 2 and second is
        // 6: the subject is the 6 - 2 - 1 = 3 characters from position 3. The message is all that
        // follows, so a separator inside it does no harm.
        const qsizetype first = record.indexOf(QChar(0x1F));
        const qsizetype second = first < 0 ? -1 : record.indexOf(QChar(0x1F), first + 1);
        if (second < 0)
            throw Domain::FormatException(QStringLiteral("Invalid rewrite record."));
        QString message = record.mid(second + 1);
        while (message.endsWith(u'\n'))
            message.chop(1);
        // Both message fields start out equal, which lets a later edit be told from the original
        // text.
        result.steps.append(Domain::RewriteStep { .id = record.left(first),
            .subject = record.mid(first + 1, second - first - 1),
            .original = message,
            .action = Domain::RewriteAction::Pick,
            .message = message });
    }
    // When git lists no parent although the commit object names one, the history was cut there by
    // a shallow clone. The object is read only when no parent was found; a true root commit names
    // none and gives false.
    result.startsAtShallowBoundary = !base
        && CommitObject::namesParent(
            mustSucceed(root, { QStringLiteral("cat-file"), QStringLiteral("commit"), commit }, token).standardOutput);
    return result;
}

std::optional<QString> CliBranchReader::remoteUrl(
    const QString& root, const QString& remote, const CancellationToken& token) const
{
    return ReadTimeout::run<std::optional<QString>>(
        readLimit,
        [&](const CancellationToken& limited) -> std::optional<QString> {
            // Only the repository's own configuration is read, so a URL from the user's global
            // settings is not found. When the key is set more than once, git prints the last
            // value.
            const GitResult result = anyExit(root,
                { QStringLiteral("config"), QStringLiteral("--local"), QStringLiteral("--get"),
                    QStringLiteral("remote.") + remote + QStringLiteral(".url") },
                limited);
            if (result.exitCode != 0)
                return std::nullopt;
            return GitBytes::text(result.standardOutput);
        },
        token);
}

} // namespace Orvo::Infrastructure
