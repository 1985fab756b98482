/*
 * Runs the smaller git commands a snapshot needs besides the status and turns their output into
 * values: hashed refs, configuration, remotes, a rebase's names and messages, and whether git-lfs
 * runs. Refs are read as a stream and reduced line by line to hashes, so the listing is never held
 * whole. The configuration comes first for the remotes, because their names and mostly their
 * addresses are taken from it and git is asked only where it may list something else. Commands
 * whose failure merely means "not known" accept any exit code and end as nothing or zero. The one
 * state kept between calls is the git-lfs answer, replaced as a whole.
 */
#include "Infrastructure/Git/Status/SnapshotDetailReader.h"

#include "Domain/Common/TextEnds.h"
#include "Infrastructure/Git/State/StateFile.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Paths/GitObjectId.h"
#include "Domain/Paths/GitPath.h"
#include "Domain/Rebase/RewriteTodo.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitConfigParser.h"
#include "Infrastructure/Git/Processes/GitProcess.h"
#include "Infrastructure/Git/Redaction/AddressRedactor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Orvo::Infrastructure {

using Domain::CancellationToken;
using Domain::RepositoryRemote;

namespace {

// Ref lines of "for-each-ref" reduced to the three ref texts as they arrive, each kept only as a
// running hash.
class RefLines {
public:
    // The upstream comes in its short form: "origin/main" is compared as
    // "refs/remotes/origin/main". remoteHeads may be null; otherwise it is filled while lines
    // arrive and must outlive this object.
    explicit RefLines(const std::optional<QString>& upstream, QHash<QString, QString>* remoteHeads = nullptr)
        : upstream_(upstream ? std::optional<QString>(QStringLiteral("refs/remotes/") + *upstream) : std::nullopt)
        , remoteHeads_(remoteHeads)
    {
    }

    // Takes one line of the form name, NUL, object id, NUL, symbolic target. A line of another
    // shape is skipped and does not enter a hash.
    void add(QByteArrayView line)
    {
        // Empty lines are normal here: readLines() yields one between the CR and LF of a CRLF, and
        // one at the end of output that closes with a line end.
        if (line.isEmpty())
            return;
        const QString text = GitBytes::decodeStrict(line);
        const QStringList parts = text.split(QChar(u'\0'));
        if (parts.size() != 3)
            return;
        const QString& name = parts[0];
        const QString& id = parts[1];
        // The lengths of a hexadecimal SHA-1 and SHA-256 object id.
        if (id.size() != 40 && id.size() != 64)
            return;
        if (name == QLatin1String("refs/stash")) {
            refs.stashHead = id;
            return;
        }
        // A symbolic ref such as "refs/remotes/origin/HEAD" only repeats the id of the ref it
        // points to, so it stays out of the hashes and out of remoteHeads.
        if (!parts[2].isEmpty())
            return;
        // The hashed text is "refs/heads/main <id>" plus LF. The hash depends on the order of the
        // lines, which is stable because for-each-ref sorts by ref name unless told otherwise.
        const QByteArray entry = (name + u' ' + id + u'\n').toUtf8();
        if (name.startsWith(QLatin1String("refs/heads/"))) {
            local_.add(entry);
        } else if (name.startsWith(QLatin1String("refs/tags/"))) {
            tags_.add(entry);
        } else {
            // The commands that feed this class ask for heads, stash, remotes and tags, so the
            // names left here are the remote-tracking ones.
            remote_.add(entry);
            if (upstream_ && name == *upstream_)
                refs.upstreamHead = id;
            if (remoteHeads_)
                remoteHeads_->insert(name, id);
        }
    }

    // To be called once, after the last line: only here do the running hashes become the texts in
    // refs. upstreamHead and stashHead stay unset when no line named them.
    SnapshotDetailReader::Refs finish()
    {
        refs.localRefs = local_.result();
        refs.remoteRefs = remote_.result();
        refs.tagRefs = tags_.result();
        return refs;
    }

    SnapshotDetailReader::Refs refs;

private:
    struct Text {
        QCryptographicHash hash { QCryptographicHash::Sha256 };
        // Tells "no refs of this kind" from a hash: SHA-256 of no input would still give 64
        // digits, whereas result() must then give a null text.
        bool empty = true;

        void add(const QByteArray& bytes)
        {
            hash.addData(bytes);
            empty = false;
        }
        QString result() const { return empty ? QString() : QString::fromLatin1(hash.result().toHex().toUpper()); }
    };

    std::optional<QString> upstream_;
    // Borrowed from the caller, and null when the single heads are not wanted.
    QHash<QString, QString>* remoteHeads_;
    Text local_;
    Text remote_;
    Text tags_;
};

// Reads the whole stream, handing over each line (ended by LF, CR or CRLF) without its end.
void readLines(GitOutputStream& stream, const CancellationToken& token, RefLines& lines)
{
    // Holds the unfinished line between reads. With the chunks "ab\ncd" and "ef\n", the first pass
    // hands over "ab" and keeps "cd", and the second hands over "cdef".
    QByteArray pending;
    char buffer[16384];
    for (qint64 count; (count = stream.read(buffer, sizeof buffer, token)) > 0;) {
        pending.append(buffer, count);
        qsizetype start = 0;
        for (qsizetype at = 0; at < pending.size(); ++at) {
            const char byte = pending.at(at);
            if (byte == '\n' || byte == '\r') {
                // The view points into pending and is valid only during the call; the finished
                // lines are removed after the scan, once no view is in use.
                lines.add(QByteArrayView(pending).sliced(start, at - start));
                start = at + 1;
            }
        }
        pending.remove(0, start);
    }
    // A last line without a line end would be lost otherwise.
    lines.add(pending);
}

// The address "remote -v" lists for the remote with the given suffix, if any.
std::optional<QString> listedAddress(const QStringList& lines, const QString& name, QLatin1String suffix)
{
    // The tab belongs to the prefix so that "origin" does not match the line of a remote named
    // "origin2".
    const QString prefix = name + u'\t';
    for (QString line : lines) {
        Domain::TextEnds::chopCarriageReturns(line);
        if (line.size() >= prefix.size() + suffix.size() && line.startsWith(prefix) && line.endsWith(suffix))
            return line.mid(prefix.size(), line.size() - prefix.size() - suffix.size());
    }
    return std::nullopt;
}

// The addresses "remote -v" would list for the remotes, taken from the configuration itself where git lists them
// unchanged: no "url.<base>.insteadOf" or "pushInsteadOf" rewrites any address, and every remote's addresses are
// given and not empty (an empty one clears the ones before it). Git then lists a remote's first "url" to fetch, and
// its first "pushurl" to push, else that same "url". Nothing when any of that does not hold.
std::optional<QList<std::pair<QString, QString>>> configuredAddresses(
    const GitConfiguration& configuration, const QStringList& names)
{
    static const QLatin1String urlPrefix("url.");
    for (const GitConfigEntry& entry : configuration.rawEntries()) {
        // The prefix is enough because configurationPattern() lets only the insteadof and
        // pushinsteadof keys of this section through. Without those keys in the pattern a rewrite
        // would go unnoticed here.
        if (entry.key.startsWith(urlPrefix))
            return std::nullopt;
        // A key without any value counts as empty too.
        if (entry.key.startsWith(QLatin1String("remote."))
            && (entry.key.endsWith(QLatin1String(".url")) || entry.key.endsWith(QLatin1String(".pushurl")))
            && entry.value.value_or(QString()).isEmpty())
            return std::nullopt;
    }
    QList<std::pair<QString, QString>> addresses;
    addresses.reserve(names.size());
    for (const QString& name : names) {
        const QStringList urls = configuration.values(QStringLiteral("remote.") + name + QStringLiteral(".url"));
        if (urls.isEmpty())
            return std::nullopt;
        const QStringList pushUrls
            = configuration.values(QStringLiteral("remote.") + name + QStringLiteral(".pushurl"));
        addresses.append({ urls.first(), pushUrls.isEmpty() ? urls.first() : pushUrls.first() });
    }
    return addresses;
}

} // namespace

SnapshotDetailReader::SnapshotDetailReader(PresetGitRunner plainRunner)
    : runner_(std::move(plainRunner))
{
}

// The keys read for a snapshot, in one expression. Section and variable names are in lower case
// because git matches them in that form; only the middle part, such as a branch name, keeps its
// case. The text must go on ending in ")$", which readConfigurationAndIdentities() cuts off to add
// its own alternatives.
const QString& SnapshotDetailReader::configurationPattern()
{
    static const QString pattern = QStringLiteral(
        "^(branch\\..*\\.(remote|merge)|remote\\..*\\.(url|pushurl|promisor)|extensions\\.partialclone|"
        "core\\.sparsecheckout|core\\.attributesfile|commit\\.gpgsign|tag\\.gpgsign|gpg\\.format|"
        "filter\\.lfs\\.process|submodule\\..*\\.(active|update|url)|submodule\\.active|remote\\..*\\.fetch|"
        "url\\..*\\.(insteadof|pushinsteadof))$");
    return pattern;
}

// Empty text gives a null fingerprint, not the hash of nothing, the same convention as for the
// refs.
QString SnapshotDetailReader::fingerprint(QByteArrayView text)
{
    if (text.isEmpty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(text);
    return StateFile::fingerprint(hash);
}

// Whether HEAD has the same author name, email, author date and message as the commit the rebase
// stopped on. The ids are not compared, since a commit made anew has another one.
bool SnapshotDetailReader::isMadeAnew(
    const QString& root, const QString& stoppedCommit, const CancellationToken& token) const
{
    Domain::GitObjectId::validate(stoppedCommit);
    // -s leaves out the diff and --no-show-signature overrules a configuration that would mix
    // signature text into the records; either would disturb the comparison.
    const GitResult result = runner_.run(root,
        { QStringLiteral("show"), QStringLiteral("-s"), QStringLiteral("-z"), QStringLiteral("--no-show-signature"),
            QStringLiteral("--format=%an%n%ae%n%aI%n%B"), QStringLiteral("HEAD"), stoppedCommit, QStringLiteral("--") },
        token);
    const QStringList parts = GitBytes::text(result.standardOutput).split(QChar(u'\0'));
    // A NUL after each record also leaves an empty third part, so the test is for at least two. A
    // missing record counts as not made anew.
    return parts.size() >= 2 && parts[0] == parts[1];
}

// Finds the message of the current rebase step from the state folder "rebase-merge": the lists of
// done and remaining steps name either a message file or a commit whose message is taken. Nothing
// when there is no "done" file, no such step, or the source cannot be read.
std::optional<QString> SnapshotDetailReader::plannedMessage(
    const QString& root, const QString& gitDirectory, const CancellationToken& token) const
{
    const auto text = [](const QString& path) -> std::optional<QString> {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        // Reads at most 4 MiB; invalid UTF-8 becomes replacement characters and does not fail.
        return QString::fromUtf8(file.read(4194304));
    };
    const QDir state(QDir(gitDirectory).filePath(QStringLiteral("rebase-merge")));
    const std::optional<QString> done = text(state.filePath(QStringLiteral("done")));
    if (!done)
        return std::nullopt;
    // A missing list of remaining steps counts as empty, while a missing "done" has already ended
    // the search.
    const std::optional<Domain::RewriteTodo::StepMessage> step = Domain::RewriteTodo::stepMessage(
        *done, text(state.filePath(QStringLiteral("git-rebase-todo"))).value_or(QString()));
    if (!step)
        return std::nullopt;
    if (step->file)
        return text(*step->file);
    // The text comes from a file, so it must look like an object id before it becomes part of a
    // git argument.
    if (!Domain::GitObjectId::isAbbreviation(step->commit))
        return std::nullopt;
    const GitResult object = runner_.run(root,
        { QStringLiteral("cat-file"), QStringLiteral("commit"), step->commit + QStringLiteral("^{commit}") }, token,
        { .allowedExit = AllowedExit::any });
    // A raw commit is its header lines, an empty line, then the message. Continued headers such as
    // a signature begin each further line with a space, so the first double LF is the end of the
    // headers: "author A\n\nFix x\n" gives "Fix x\n".
    const qsizetype body = object.standardOutput.indexOf("\n\n");
    if (object.exitCode != 0 || body < 0)
        return std::nullopt;
    return QString::fromUtf8(object.standardOutput.mid(body + 2));
}

// The commits that only a detached HEAD reaches: with HEAD two commits past main and no other ref
// on them, the answer is 2. Zero on a branch, without a HEAD commit, and whenever git fails or its
// answer is not a number.
int SnapshotDetailReader::countDetachedCommits(const QString& root, const std::optional<QString>& branch,
    const std::optional<QString>& head, const CancellationToken& token) const
{
    if (branch || !head)
        return 0;
    const GitResult result = runner_.run(root,
        { QStringLiteral("rev-list"), QStringLiteral("--count"), QStringLiteral("HEAD"), QStringLiteral("--not"),
            QStringLiteral("--branches"), QStringLiteral("--remotes"), QStringLiteral("--tags") },
        token, { .allowedExit = AllowedExit::any });
    if (result.exitCode != 0)
        return 0;
    QString line;
    try {
        line = GitBytes::strictLine(result.standardOutput);
    } catch (const Domain::DecodingException&) {
        return 0;
    }
    return GitBytes::decimal<int>(line).value.value_or(0);
}

// A readable name for the commit a rebase goes onto. Local branches win over remote ones: with
// "refs/heads/main" and "refs/remotes/origin/main" on the commit, the answer is "main". Nothing
// when no branch points there.
std::optional<QString> SnapshotDetailReader::readOntoName(
    const QString& root, const QString& onto, const CancellationToken& token) const
{
    const GitResult result = runner_.run(root,
        { QStringLiteral("for-each-ref"), QStringLiteral("--points-at=") + onto, QStringLiteral("--format=%(refname)"),
            QStringLiteral("refs/heads"), QStringLiteral("refs/remotes") },
        token, { .allowedExit = AllowedExit::any });
    if (result.exitCode != 0)
        return std::nullopt;
    QStringList lines = GitBytes::strictText(result.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    for (QString& line : lines)
        Domain::TextEnds::chopCarriageReturns(line);
    static const QLatin1String heads("refs/heads/");
    static const QLatin1String remotes("refs/remotes/");
    for (const QString& line : lines) {
        if (line.startsWith(heads))
            return line.mid(heads.size());
    }
    for (const QString& line : lines) {
        // The remote's HEAD is an alias for one of its branches and would give a name like
        // "origin/HEAD".
        if (line.startsWith(remotes) && !line.endsWith(QLatin1String("/HEAD")))
            return line.mid(remotes.size());
    }
    return std::nullopt;
}

SnapshotDetailReader::Refs SnapshotDetailReader::readRefs(
    const QString& root, const std::optional<QString>& upstream, const CancellationToken& token) const
{
    // NUL separates the fields because no ref name can contain it. Keep the command equal to the
    // one in readAllRefs(), otherwise the hashes of the two reads no longer compare.
    return runner_.stream<Refs>(
        root,
        { QStringLiteral("for-each-ref"), QStringLiteral("--format=%(refname)%00%(objectname)%00%(symref)"),
            QStringLiteral("refs/heads"), QStringLiteral("refs/stash"), QStringLiteral("refs/remotes"),
            QStringLiteral("refs/tags") },
        [&upstream](GitOutputStream& stream, const CancellationToken& readerToken) {
            RefLines lines(upstream);
            readLines(stream, readerToken, lines);
            return lines.finish();
        },
        token);
}

// The refs read for when the upstream is not known yet: every remote head is kept by its full
// name, and AllRefs::forUpstream() picks the right one later.
SnapshotDetailReader::AllRefs SnapshotDetailReader::readAllRefs(
    const QString& root, const CancellationToken& token) const
{
    return runner_.stream<AllRefs>(
        root,
        { QStringLiteral("for-each-ref"), QStringLiteral("--format=%(refname)%00%(objectname)%00%(symref)"),
            QStringLiteral("refs/heads"), QStringLiteral("refs/stash"), QStringLiteral("refs/remotes"),
            QStringLiteral("refs/tags") },
        [](GitOutputStream& stream, const CancellationToken& readerToken) {
            AllRefs all;
            RefLines lines(std::nullopt, &all.remoteHeads);
            readLines(stream, readerToken, lines);
            all.refs = lines.finish();
            return all;
        },
        token);
}

// Gives what readRefs() would have given for this upstream from the same listing. It works on a
// copy, so it can be asked repeatedly; an upstream without a ref leaves upstreamHead unset.
SnapshotDetailReader::Refs SnapshotDetailReader::AllRefs::forUpstream(const std::optional<QString>& upstream) const
{
    Refs picked = refs;
    if (upstream) {
        const auto found = remoteHeads.constFind(QStringLiteral("refs/remotes/") + *upstream);
        if (found != remoteHeads.constEnd())
            picked.upstreamHead = *found;
    }
    return picked;
}

GitConfiguration SnapshotDetailReader::readConfiguration(const QString& root, const CancellationToken& token) const
{
    return readConfigurationAndIdentities(root, token).configuration;
}

// Reads the snapshot's keys and the identity keys with a single git run and then parts them. Each
// group keeps the order in which git printed its entries.
SnapshotDetailReader::ConfigurationAndIdentities SnapshotDetailReader::readConfigurationAndIdentities(
    const QString& root, const CancellationToken& token) const
{
    static const QString identities = QStringLiteral("(user|author|committer)\\.(name|email)");
    // Cuts the closing ")$" off the shared pattern and closes it again after the identity keys, so
    // these become one more alternative inside the same anchored group.
    static const QString pattern = configurationPattern().chopped(2) + u'|' + identities + QStringLiteral(")$");
    const GitResult result = runner_.run(root,
        { QStringLiteral("config"), QStringLiteral("--null"), QStringLiteral("--get-regexp"), pattern }, token,
        { .allowedExit = AllowedExit::zeroOrOne });
    // Exit code 1 means that no key matched, which is an ordinary empty configuration.
    if (result.exitCode == 1)
        return {};
    static const QRegularExpression identityKey(QStringLiteral("^(") + identities + QStringLiteral(")$"));
    ConfigurationAndIdentities read;
    QList<GitConfigEntry> entries;
    for (GitConfigEntry& entry : GitConfigParser::parse(result.standardOutput)) {
        if (identityKey.match(entry.key).hasMatch())
            read.identityKeys.append(std::move(entry));
        else
            entries.append(std::move(entry));
    }
    read.configuration = GitConfiguration(std::move(entries));
    return read;
}

// Asks git for one address, with its rewrites applied. The "--" keeps a remote name that begins
// with a dash from being read as an option.
QString SnapshotDetailReader::getUrl(
    const QString& root, const QString& name, bool push, const CancellationToken& token) const
{
    QStringList arguments { QStringLiteral("remote"), QStringLiteral("get-url") };
    if (push)
        arguments << QStringLiteral("--push");
    arguments << QStringLiteral("--") << name;
    const GitResult result = runner_.run(root, arguments, token);
    return GitBytes::strictLine(result.standardOutput);
}

// Starts the listing on a thread of its own. Root and token are copied, but this is not, so the
// reader must outlive the run; dropping the returned future waits for the run to end.
std::future<GitResult> SnapshotDetailReader::startRemoteListing(
    const QString& root, const CancellationToken& token) const
{
    return std::async(std::launch::async, [this, root, token] {
        return runner_.run(root, { QStringLiteral("remote"), QStringLiteral("-v") }, token);
    });
}

// Lists the remotes in the order of the configuration. The addresses come from the configuration
// where that suffices, else from "remote -v", and for a line not found there from "remote
// get-url". Each address passes through the redactor before it enters the result.
QList<RepositoryRemote> SnapshotDetailReader::readRemotes(const QString& root, const GitConfiguration& configuration,
    const CancellationToken& token, std::future<GitResult>* started) const
{
    const QStringList names = configuration.remoteNames();
    if (names.isEmpty())
        return {};
    if (const std::optional<QList<std::pair<QString, QString>>> addresses = configuredAddresses(configuration, names)) {
        // The listing started ahead is not needed: it ends with the token of the read, unread.
        QList<RepositoryRemote> remotes;
        remotes.reserve(names.size());
        for (qsizetype index = 0; index < names.size(); ++index)
            remotes.append(RepositoryRemote { .name = names[index],
                .fetchAddress = AddressRedactor::redact(addresses->at(index).first),
                .pushAddress = AddressRedactor::redact(addresses->at(index).second) });
        return remotes;
    }
    // get() uses the future up and rethrows what its run threw. Without a usable one the same
    // command runs here.
    const GitResult listing = started && started->valid()
        ? started->get()
        : runner_.run(root, { QStringLiteral("remote"), QStringLiteral("-v") }, token);
    const QStringList lines = GitBytes::text(listing.standardOutput).split(u'\n');
    QList<RepositoryRemote> remotes;
    remotes.reserve(names.size());
    for (const QString& name : names) {
        std::optional<QString> fetch = listedAddress(lines, name, QLatin1String(" (fetch)"));
        if (!fetch)
            fetch = getUrl(root, name, false, token);
        std::optional<QString> push = listedAddress(lines, name, QLatin1String(" (push)"));
        if (!push)
            push = getUrl(root, name, true, token);
        remotes.append(RepositoryRemote { .name = name,
            .fetchAddress = AddressRedactor::redact(*fetch),
            .pushAddress = AddressRedactor::redact(*push) });
    }
    return remotes;
}

// Whether git-lfs can be started and answers "version" with exit code 0. Either answer is kept
// until the git program's path changes; reads that probe at the same time may each run it, and the
// last one stored stays.
bool SnapshotDetailReader::gitLfsRuns(const QString& root, const CancellationToken& token) const
{
    const QString program = runner_.runner().commandLine().executable()->path();
    const std::shared_ptr<const LfsProbe> cached = lfs_.load();
    if (cached && cached->program == program)
        return cached->runs;
    // Git's own command folder is searched before PATH, as git does for the commands it starts. If
    // git does not tell it, PATH alone is searched.
    const GitResult execPath
        = runner_.run(root, { QStringLiteral("--exec-path") }, token, { .allowedExit = AllowedExit::any });
    const std::optional<QString> lfs
        = findGitLfs(execPath.exitCode == 0 ? GitBytes::text(execPath.standardOutput).trimmed() : QString());
    bool runs = false;
    if (lfs) {
        try {
            runs = runsDirectly(root, *lfs, { QStringLiteral("version") }, token) == 0;
        } catch (const Domain::SystemException&) {
            // Gone or not startable since it was found: not installed.
        }
    }
    lfs_.store(std::make_shared<const LfsProbe>(LfsProbe { program, runs }));
    return runs;
}

std::optional<QString> SnapshotDetailReader::findGitLfs(const QString& execPath)
{
    QStringList folders;
    if (!execPath.isEmpty())
        folders.append(execPath);
    for (const QString& folder : QString::fromLocal8Bit(qgetenv("PATH")).split(QChar(u':'), Qt::SkipEmptyParts)) {
        // Relative entries are skipped, since what they name depends on the current folder. PATH
        // "bin:/usr/bin" adds only "/usr/bin".
        if (folder.startsWith(QChar(u'/')))
            folders.append(folder);
    }
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder).filePath(QStringLiteral("git-lfs")));
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return std::nullopt;
}

int SnapshotDetailReader::runsDirectly(
    const QString& root, const QString& program, const QStringList& arguments, const CancellationToken& token) const
{
    // The environment git would get, so the program sees what it sees when git starts it.
    GitStartInfo info = runner_.runner().commandLine().create(root, {}, runner_.with(std::nullopt), false);
    // The start information was made for git without arguments; only program and arguments are
    // replaced, so folder and environment stay those of a git run.
    info.program = program;
    info.arguments = arguments;
    const std::unique_ptr<GitProcess> process
        = GitProcess::launch(info, std::nullopt, token, runner_.runner().exitDrain());
    GitProcess::CollectOptions options;
    options.hardLimit = runner_.runner().hardLimit();
    options.token = token;
    process->collect(options);
    // Both conditions are needed: a process that ended by itself before the cancellation still
    // gives its exit code, and only one stopped under a cancelled token counts as cancelled.
    if (process->wasTerminated() && token.isCancellationRequested())
        throw Domain::OperationCanceledException();
    return process->exitCode();
}

} // namespace Orvo::Infrastructure
