/*
 * Reads one remote's settings from git, names what stops it from being synchronised, and later
 * tells whether those settings still hold. read() combines a settings listing with the addresses
 * git resolves, checks the fetch mappings and works out the SSH program, then fingerprints the
 * result; isUnchanged() rebuilds the fingerprint and compares. To spare git runs, answers are
 * remembered per repository and remote, under a lock, together with a stamp of the configuration
 * files. A stamp vouches for answers only when it was the same before and after git read them, so
 * it is taken first.
 */
#include "Infrastructure/Git/Sync/RemoteConfigurationReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Naming/RemoteNames.h"
#include "Domain/Presentation/Text/SyncOutcomeText.h"
#include "Domain/Sync/RemoteUrls.h"
#include "Infrastructure/Git/Parsing/GitBytes.h"
#include "Infrastructure/Git/Parsing/GitConfigParser.h"
#include "Infrastructure/Git/Processes/ConfigurationFilesStamp.h"
#include "Infrastructure/Git/Processes/GitProgramIdentity.h"
#include "Infrastructure/Git/Processes/ReadOnlyFile.h"
#include "Infrastructure/Git/Redaction/AddressRedactor.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace Orvo::Infrastructure {

namespace {

// Keeps unset apart from set but empty. An empty GIT_SSH_COMMAND comes back as an empty string,
// and readSsh() then does not look further.
std::optional<QString> environmentValue(const char* name)
{
    if (!qEnvironmentVariableIsSet(name))
        return std::nullopt;
    return qEnvironmentVariable(name);
}

// The configuration files a git program reads outside any repository (the system file, unless it reads none, and the
// global ones), by program identity: they depend on nothing but the program and the variables it reads.
class FilesOutside {
public:
    static constexpr qsizetype limit = 64;

    // Returns a copy, so nothing refers into the hash after the lock is released.
    std::optional<QStringList> find(const QByteArray& program) const
    {
        const std::lock_guard lock(mutex_);
        const auto found = files_.constFind(program);
        return found == files_.cend() ? std::nullopt : std::optional<QStringList>(*found);
    }

    void remember(const QByteArray& program, const QStringList& files)
    {
        const std::lock_guard lock(mutex_);
        // Reaching the limit drops all entries instead of choosing one: with 64 programs known,
        // the next call leaves just its own. A lost entry costs two git runs to find again.
        if (files_.size() >= limit)
            files_.clear();
        files_.insert(program, files);
    }

private:
    mutable std::mutex mutex_;
    QHash<QByteArray, QStringList> files_;
};

// One store for the whole process, built at first use; C++ makes that initialisation thread-safe,
// and the mutex guards what follows.
FilesOutside& filesOutside()
{
    static FilesOutside files;
    return files;
}

} // namespace

// Git matches this against keys whose section and variable names it has lowercased, hence
// insteadof and sshcommand. The pattern takes the settings of all remotes, so no remote name has
// to be escaped in it. The fingerprint is computed from this listing: a setting that affects a
// transfer but is left out here could change without isUnchanged() noticing.
const QString& RemoteConfigurationReader::query()
{
    static const QString text = u"^(remote\\..*\\.(url|pushurl|fetch|mirror|uploadpack|receivepack|tagopt|prune|proxy|"
                                u"proxyauthmethod|lfsurl|lfspushurl)|core\\.sshcommand|ssh\\.variant|url\\..*\\.("
                                u"insteadof|pushinsteadof))$"_s;
    return text;
}

// Used as a limitation: read() stores it in the returned remote instead of throwing, so the remote
// can still be shown with the reason.
const QString& RemoteConfigurationReader::multipleUrls()
{
    static const QString text
        = u"Remotes with multiple fetch or push URLs are not supported. Choose a remote with one destination."_s;
    return text;
}

const QString& RemoteConfigurationReader::mirror()
{
    static const QString text = u"Mirror remotes cannot be synchronized in Orvo."_s;
    return text;
}

const QString& RemoteConfigurationReader::unsupportedMapping()
{
    static const QString text = u"This remote uses an unsupported fetch mapping. Use branch mappings into its own "
                                u"remote-tracking namespace."_s;
    return text;
}

const QString& RemoteConfigurationReader::shallow()
{
    static const QString text = u"Shallow history must be completed in Git before synchronization."_s;
    return text;
}

const QString& RemoteConfigurationReader::unsupportedSsh()
{
    static const QString text = u"Choose an OpenSSH or Plink SSH configuration before synchronizing."_s;
    return text;
}

const QString& RemoteConfigurationReader::unsafeAddress()
{
    static const QString text = u"This remote's address could be read as an option or run a command. Choose a "
                                u"plain repository address before synchronizing."_s;
    return text;
}

// Thrown instead of stored as a limitation, because without an existing remote there is no
// configuration to return.
const QString& RemoteConfigurationReader::missingRemote()
{
    static const QString text = u"Choose an existing remote."_s;
    return text;
}

// Trimming comes first, so that leading spaces cannot hide a dash from the check.
bool RemoteConfigurationReader::isUnsafeAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    return trimmed.startsWith(u'-') || Domain::RemoteUrls::isCommandTransport(trimmed);
}

RemoteConfigurationReader::RemoteConfigurationReader(PresetGitRunner runner, GitRefNameValidator validator)
    : runner_(std::move(runner))
    , validator_(std::move(validator))
{
}

// A limitation does not stop the reading. Each later check overwrites the text of an earlier one,
// so the last that applies is reported: a mirror remote with an unsafe address reports the
// address. Moving a check changes which reason the user sees.
RemoteConfiguration RemoteConfigurationReader::read(
    const Domain::RepositorySnapshot& snapshot, const QString& name, const Domain::CancellationToken& token) const
{
    const QString& root = snapshot.root;
    // The snapshot is asked first, which spares the validation for an unknown name. The name later
    // becomes part of configuration keys and file paths.
    if (!snapshot.remote(name) || !validator_.isValidRemoteName(root, name, token))
        throw Domain::ArgumentException(missingRemote());

    const QString prefix = u"remote."_s + name;
    // Taken before git reads the settings: a file that changes after this reads otherwise at the next look.
    const std::optional<QByteArray> stamp = settingsStamp(snapshot, token);
    const Answers answers = readAnswers(snapshot, name, stamp, token);
    const GitConfiguration configuration(GitConfigParser::parse(answers.listing));
    const QStringList& fetchLines = answers.fetchLines;
    const QStringList& pushLines = answers.pushLines;

    const QStringList urls = configuration.values(prefix + u".url"_s);
    const QStringList pushUrls = configuration.values(prefix + u".pushurl"_s);

    QString limitation;
    if (!hasSingleDestination(urls, pushUrls, fetchLines, pushLines))
        limitation = multipleUrls();

    if (answers.mirrored)
        limitation = mirror();

    const Mappings mappings = readMappings(root, name, configuration, token);
    if (mappings.unsupported)
        limitation = unsupportedMapping();
    // Runs after the unsupported check and replaces its text: a remote whose mappings are all
    // unsupported has none left and gets the count message.
    if (mappings.mappings.isEmpty() || mappings.mappings.size() > maximumMappings)
        limitation = Domain::SyncOutcomeText::mappingCount();

    // The remote itself is in the snapshot too and has to be passed over. The first overlapping
    // name is enough for the message.
    for (const Domain::RepositoryRemote& other : snapshot.remotes) {
        if (other.name != name && Domain::RemoteNames::overlap(name, other.name)) {
            limitation = Domain::SyncOutcomeText::overlappingNames(name, other.name);
            break;
        }
    }

    if (snapshot.gitDirectory && QFileInfo::exists(QDir(*snapshot.gitDirectory).filePath(u"shallow"_s)))
        limitation = shallow();

    const Ssh ssh = readSsh(configuration);
    if (ssh.variant != u"ssh"_s && ssh.variant != u"plink"_s && ssh.variant != u"tortoiseplink"_s)
        limitation = unsupportedSsh();

    // Splitting text yields at least one entry, even for empty output, so first() has something to
    // return.
    const QString& effectiveFetch = fetchLines.first();
    const QString& effectivePush = pushLines.first();
    // Checked on the addresses after git's URL rewrites, since those are the ones a transfer would
    // use.
    if (isUnsafeAddress(effectiveFetch) || isUnsafeAddress(effectivePush))
        limitation = unsafeAddress();

    // isUnchanged() must pass the same kinds of values in the same order, or an untouched remote
    // would look changed.
    const QString id = configurationId(configuration, fetchLines, pushLines, ssh.command, ssh.variant);
    return RemoteConfiguration {
        .remote = Domain::SyncRemote {
            .name = name,
            .fetchAddress = AddressRedactor::redact(effectiveFetch),
            .pushAddress = AddressRedactor::redact(effectivePush),
            .configurationId = id,
            .limitation = limitation,
        },
        .mappings = mappings.mappings,
        .sshCommand = ssh.command,
        .sshVariant = ssh.variant,
        .effectiveFetch = effectiveFetch,
        .effectivePush = effectivePush,
        .transportOptions = configuration.transportOptions(name),
        .accountId = std::nullopt,
    };
}

// Tries the cheapest proof first. An equal stamp returns the remembered answers without reading
// the settings again; an equal listing returns them after one git run; otherwise the addresses and
// the mirror setting are read anew as well.
RemoteConfigurationReader::Answers RemoteConfigurationReader::readAnswers(const Domain::RepositorySnapshot& snapshot,
    const QString& name, const std::optional<QByteArray>& stamp, const Domain::CancellationToken& token) const
{
    const QString& root = snapshot.root;
    // A path cannot contain a null character, so different pairs get different keys. Joined with a
    // slash, root /a with name b/c and root /a/b with name c would collide.
    const QString key = root + u'\0' + name;
    // A remote git also reads from a file of its older formats follows settings the listing does not show.
    const std::optional<QString> common = snapshot.commonDirectory ? snapshot.commonDirectory : snapshot.gitDirectory;
    // Without a known directory this is false too, and then nothing is remembered or reused.
    const bool listed = common && !QFileInfo::exists(QDir(*common).filePath(u"remotes/"_s + name))
        && !QFileInfo::exists(QDir(*common).filePath(u"branches/"_s + name));
    std::optional<Answers> known;
    if (listed) {
        // The lock covers the lookup and the copy; git runs later without it, so one slow
        // repository does not hold up the others.
        const std::scoped_lock guard(remembered_->lock);
        const auto found = remembered_->answers.constFind(key);
        if (found != remembered_->answers.constEnd())
            known = *found;
    }
    // The files held what they hold now when the remembered answers were read: git would answer the same.
    if (known && stamp && !known->stamp.isEmpty() && known->stamp == *stamp)
        return *known;
    // Answers are remembered with the stamp only when the files held the same bytes before and after git read them.
    const auto remember = [&](Answers& answers) {
        // An empty stamp marks answers whose files changed while git read them, or could not be
        // stamped. They are still stored, but the next call has to confirm them by comparing the
        // listing.
        answers.stamp = stamp && settingsStamp(snapshot, token) == stamp ? *stamp : QByteArray();
        const std::scoped_lock guard(remembered_->lock);
        // When the listing no longer tells the whole story, an entry from an earlier call must go,
        // or isUnchanged() could still use it.
        if (listed)
            remembered_->answers.insert(key, answers);
        else
            remembered_->answers.remove(key);
    };

    Answers answers;
    // Taken in this order, so the first failure in it is the one reported.
    const auto answersFrom = [&answers](PresetGitRunner::Started& fetchRun, PresetGitRunner::Started& pushRun,
                                 PresetGitRunner::Started& mirrorRun) {
        answers.fetchLines = addressLines(fetchRun.finish());
        answers.pushLines = addressLines(pushRun.finish());
        // Git prints true for yes, on or 1 because of --type=bool. An unset key exits with 1 and
        // prints nothing, which counts as not mirrored.
        answers.mirrored = GitBytes::strictText(mirrorRun.finish().standardOutput) == u"true"_s;
    };
    const QStringList listingArguments { u"config"_s, u"--null"_s, u"--get-regexp"_s, query() };
    const QStringList mirrorArguments { u"config"_s, u"--type=bool"_s, u"--get"_s, u"remote."_s + name + u".mirror"_s };
    // Something is remembered but the stamp did not confirm it, so the listing is read alone: if
    // it is the same, the other three runs are saved.
    if (known) {
        const GitResult listing = runner_.run(root, listingArguments, token, { .allowedExit = AllowedExit::zeroOrOne });
        if (listing.standardOutput == known->listing && listing.exitCode == known->listingExit) {
            // Stored again to give the same answers a fresh stamp, so that the next call can take
            // the path without a listing.
            Answers again = *known;
            remember(again);
            return again;
        }
        answers.listing = listing.standardOutput;
        answers.listingExit = listing.exitCode;
        // All three are started before the first is awaited, so they overlap.
        PresetGitRunner::Started fetchRun = runner_.start(root, addressArguments(name, false), token);
        PresetGitRunner::Started pushRun = runner_.start(root, addressArguments(name, true), token);
        PresetGitRunner::Started mirrorRun
            = runner_.start(root, mirrorArguments, token, { .allowedExit = AllowedExit::zeroOrOne });
        answersFrom(fetchRun, pushRun, mirrorRun);
        remember(answers);
        return answers;
    }
    // The four reads depend on nothing but the name: they run side by side, and a run left unread when one fails is
    // ended.
    PresetGitRunner::Started listingRun
        = runner_.start(root, listingArguments, token, { .allowedExit = AllowedExit::zeroOrOne });
    PresetGitRunner::Started fetchRun = runner_.start(root, addressArguments(name, false), token);
    PresetGitRunner::Started pushRun = runner_.start(root, addressArguments(name, true), token);
    PresetGitRunner::Started mirrorRun
        = runner_.start(root, mirrorArguments, token, { .allowedExit = AllowedExit::zeroOrOne });
    // The listing is finished first, which puts its failure ahead of those of the address and
    // mirror runs.
    const GitResult listing = listingRun.finish();
    answers.listing = listing.standardOutput;
    answers.listingExit = listing.exitCode;
    answersFrom(fetchRun, pushRun, mirrorRun);
    remember(answers);
    return answers;
}

// A remote without a limitation is compared by fingerprint alone, which needs at most one settings
// listing and no address or mapping checks.
bool RemoteConfigurationReader::isUnchanged(const Domain::RepositorySnapshot& snapshot,
    const RemoteConfiguration& configuration, const Domain::CancellationToken& token) const
{
    const Domain::SyncRemote& remote = configuration.remote;
    // A limited remote may have several addresses or other oddities the shortcut below does not
    // cover, so it is read in full and compared field by field, limitation included.
    if (!remote.limitation.isEmpty())
        return read(snapshot, remote.name, token).remote == remote;
    const bool shallowNow
        = snapshot.gitDirectory && QFileInfo::exists(QDir(*snapshot.gitDirectory).filePath(u"shallow"_s));
    // The files the remembered settings were read from hold what they held then: git would list the same settings.
    QByteArray remembered;
    QByteArray rememberedStamp;
    {
        // Listing and stamp are copied under one lock, so they belong to the same reading even if
        // another thread replaces the entry.
        const std::scoped_lock guard(remembered_->lock);
        const auto found = remembered_->answers.constFind(snapshot.root + u'\0' + remote.name);
        if (found != remembered_->answers.constEnd() && !found->stamp.isEmpty()) {
            remembered = found->listing;
            rememberedStamp = found->stamp;
        }
    }
    // With no remembered stamp there is nothing to compare, so computing one is spared and the
    // listing is asked of git.
    const std::optional<QByteArray> stamp = rememberedStamp.isEmpty() ? std::nullopt : settingsStamp(snapshot, token);
    // Without a limitation the remote had exactly one address each way, and no shallow file.
    const QByteArray listing = stamp && *stamp == rememberedStamp
        ? remembered
        : runner_
              .run(snapshot.root, { u"config"_s, u"--null"_s, u"--get-regexp"_s, query() }, token,
                  { .allowedExit = AllowedExit::zeroOrOne })
              .standardOutput;
    const GitConfiguration settings(GitConfigParser::parse(listing));
    const Ssh ssh = readSsh(settings);
    // The stored addresses stand in for a new address query. A changed url, pushurl or rewrite
    // rule is part of the listing and alters the fingerprint by itself.
    if (configurationId(
            settings, { configuration.effectiveFetch }, { configuration.effectivePush }, ssh.command, ssh.variant)
        != remote.configurationId)
        return false;
    return !shallowNow;
}

// No value means that the files are not known. settingsStamp() then gives no stamp, and the
// readers above fall back to asking git.
std::optional<QStringList> RemoteConfigurationReader::filesOutsideTheRepository(
    const QString& root, const Domain::CancellationToken& token) const
{
    const std::optional<QByteArray> program = GitProgramIdentity::of(runner_);
    if (!program)
        return std::nullopt;
    if (std::optional<QStringList> known = filesOutside().find(*program))
        return known;
    // Started before the global query runs, so the two overlap. Any exit code is accepted, because
    // a failure here means an unknown answer, not an error for the user.
    PresetGitRunner::Started system
        = runner_.start(root, { u"var"_s, u"GIT_CONFIG_SYSTEM"_s }, token, { .allowedExit = AllowedExit::any });
    const GitResult global
        = runner_.run(root, { u"var"_s, u"GIT_CONFIG_GLOBAL"_s }, token, { .allowedExit = AllowedExit::any });
    // Git names no system file when GIT_CONFIG_NOSYSTEM turns it off.
    const GitResult systemResult = system.finish();
    // Not remembered, so a later call asks again.
    if (global.exitCode != 0)
        return std::nullopt;
    // Git prints one path per line and can name more than one global file.
    QStringList files = GitBytes::text(global.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    if (systemResult.exitCode == 0)
        files += GitBytes::text(systemResult.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    // A relative path would depend on the directory git ran in, while the remembered list is
    // shared between repositories.
    for (const QString& file : files) {
        if (!QDir::isAbsolutePath(file))
            return std::nullopt;
    }
    filesOutside().remember(*program, files);
    return files;
}

// Covers the files outside the repository, its shared and worktree configuration, and the SSH
// variables. Equal stamps stand for equal settings, so a new source of settings has to be added
// here as well.
std::optional<QByteArray> RemoteConfigurationReader::settingsStamp(
    const Domain::RepositorySnapshot& snapshot, const Domain::CancellationToken& token) const
{
    // GIT_CONFIG makes git's configuration command read that file alone.
    if (!snapshot.commonDirectory || !snapshot.gitDirectory || qEnvironmentVariableIsSet("GIT_CONFIG"))
        return std::nullopt;
    const std::optional<QStringList> outside = filesOutsideTheRepository(snapshot.root, token);
    if (!outside)
        return std::nullopt;
    QStringList files = *outside;
    // config.worktree belongs to one worktree, so it is looked for in the git directory, while
    // config lies in the common one.
    files << QDir(*snapshot.commonDirectory).filePath(u"config"_s)
          << QDir(*snapshot.gitDirectory).filePath(u"config.worktree"_s);
    // The SSH settings read from the environment before the configuration.
    QByteArray environment;
    for (const char* name : { "GIT_SSH_COMMAND", "GIT_SSH", "GIT_SSH_VARIANT" }) {
        const std::optional<QString> value = environmentValue(name);
        // An empty variable gives GIT_SSH= and an unset one GIT_SSH unset, so the two differ. The
        // closing null character keeps a value from running into the next name.
        environment += QByteArray(name) + (value ? '=' + value->toUtf8() : QByteArray(" unset")) + '\0';
    }
    return ConfigurationFilesStamp::of(runner_, files, {}, environment, token);
}

QStringList RemoteConfigurationReader::readAddresses(
    const QString& root, const QString& name, bool push, const Domain::CancellationToken& token) const
{
    return addressLines(runner_.run(root, addressArguments(name, push), token));
}

// For a push to origin this gives remote get-url --push --all -- origin. The double dash ends the
// options, so a name is not taken for one.
QStringList RemoteConfigurationReader::addressArguments(const QString& name, bool push)
{
    QStringList arguments { u"remote"_s, u"get-url"_s };
    if (push)
        arguments.append(u"--push"_s);
    arguments.append({ u"--all"_s, u"--"_s, name });
    return arguments;
}

// Empty lines are kept, so strictText() must have removed the closing line break: otherwise one
// address would count as two.
QStringList RemoteConfigurationReader::addressLines(const GitResult& result)
{
    return GitBytes::strictText(result.standardOutput).split(u'\n');
}

// Both the raw settings and git's answers are counted. Two url values fail at once; one url with
// two pushurl values fails although there is a single fetch address. No pushurl is fine, as git
// then pushes to the url.
bool RemoteConfigurationReader::hasSingleDestination(
    const QStringList& urls, const QStringList& pushUrls, const QStringList& fetchLines, const QStringList& pushLines)
{
    return urls.size() == 1 && pushUrls.size() <= 1 && fetchLines.size() == 1 && pushLines.size() == 1;
}

// With 20 mappings the groups are 0 to 7, 8 to 15 and 16 to 19, and each group ends before the
// next starts. This bounds how many threads and git processes run at once.
RemoteConfigurationReader::Mappings RemoteConfigurationReader::readMappings(const QString& root, const QString& name,
    const GitConfiguration& configuration, const Domain::CancellationToken& token) const
{
    // Every check is a git run of its own; they run side by side, a few at a time, and keep configuration order.
    constexpr qsizetype together = 8;
    const QStringList values = configuration.values(u"remote."_s + name + u".fetch"_s);
    // A value that does not parse keeps its place as an empty entry, so the index means the same
    // mapping in parsed and valid.
    QList<std::optional<Domain::RemoteRefspecMapping>> parsed;
    for (const QString& value : values)
        parsed.append(Domain::RemoteRefspecMapping::parse(value, name));
    QList<bool> valid(parsed.size(), false);
    for (qsizetype start = 0; start < parsed.size(); start += together) {
        std::vector<std::future<bool>> checks;
        const qsizetype end = std::min(parsed.size(), start + together);
        for (qsizetype n = start; n < end; ++n) {
            if (!parsed.at(n)) {
                // An invalid future fills the place, so that n - start still finds the right
                // check.
                checks.emplace_back();
                continue;
            }
            // The mapping is copied into the task, but root and token are borrowed, so no task may
            // outlive this call.
            checks.push_back(std::async(std::launch::async,
                [this, &root, &token, mapping = *parsed.at(n)] { return isValidMapping(root, mapping, token); }));
        }
        // Every started check is awaited before a failure propagates.
        std::exception_ptr failure;
        for (qsizetype n = start; n < end; ++n) {
            std::future<bool>& check = checks[static_cast<std::size_t>(n - start)];
            if (!check.valid())
                continue;
            try {
                valid[n] = check.get();
            } catch (...) {
                // The first failure in configuration order is kept, whichever check happened to
                // fail first in time.
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
    }

    Mappings result;
    for (qsizetype n = 0; n < parsed.size(); ++n) {
        // One unusable value marks the whole set as unsupported, yet the usable ones are still
        // returned.
        if (parsed.at(n) && valid.at(n))
            result.mappings.append(*parsed.at(n));
        else
            result.unsupported = true;
    }
    return result;
}

// An invalid source spares the check of the destination.
bool RemoteConfigurationReader::isValidMapping(
    const QString& root, const Domain::RemoteRefspecMapping& mapping, const Domain::CancellationToken& token) const
{
    return validator_.isValidRef(root, mapping.source, true, token)
        && validator_.isValidRef(root, mapping.destination, true, token);
}

// The first source that is set decides: GIT_SSH_COMMAND, then core.sshCommand, then GIT_SSH, then
// plain ssh. The order follows git's own, so the reader describes the program git would start.
RemoteConfigurationReader::Ssh RemoteConfigurationReader::readSsh(const GitConfiguration& configuration)
{
    std::optional<QString> command = environmentValue("GIT_SSH_COMMAND");
    if (!command)
        command = configuration.value(u"core.sshcommand"_s);
    if (!command) {
        if (const std::optional<QString> program = environmentValue("GIT_SSH")) {
            // GIT_SSH names a program, while the other sources hold a shell command, so the path
            // is quoted for the shell. A path with a space stays one word, and it's becomes
            // 'it'\''s'.
            QString quoted = *program;
            quoted.replace(u"'"_s, u"'\\''"_s);
            command = u'\'' + quoted + u'\'';
        }
    }
    if (!command)
        command = u"ssh"_s;

    std::optional<QString> variant = environmentValue("GIT_SSH_VARIANT");
    if (!variant)
        variant = configuration.value(u"ssh.variant"_s);
    if (!variant)
        variant = u"auto"_s;
    // Applies to auto from any source, whether set by the user or filled in above. An explicit
    // variant is kept as it is, even an unsupported one, which read() then reports.
    if (*variant == u"auto"_s)
        variant = variantOf(*command);
    return Ssh { .command = *command, .variant = *variant };
}

// Judges by the program's file name, without directory or case: "C:\Tools\PLINK.EXE" -batch gives
// the program C:\Tools\PLINK.EXE, then plink.exe, then plink.
QString RemoteConfigurationReader::variantOf(const QString& command)
{
    qsizetype start = 0;
    while (start < command.size() && command.at(start).isSpace())
        ++start;
    const QStringView text = QStringView(command).sliced(start);
    QStringView program;
    if (text.startsWith(u'"') || text.startsWith(u'\'')) {
        const qsizetype end = text.indexOf(text.front(), 1);
        // Without the closing quote the end of the program's name cannot be told, so no variant is
        // guessed.
        if (end < 0)
            throw Domain::FormatException(u"The SSH command starts with a quote that is not closed."_s);
        program = text.sliced(1, end - 1);
    } else {
        // Unquoted, the program ends at the first space or tab, or with the text; an empty command
        // gives an empty name and falls through to ssh.
        qsizetype end = 0;
        while (end < text.size() && text.at(end) != u' ' && text.at(end) != u'\t')
            ++end;
        program = text.first(end);
    }
    // Both kinds of slash count. With neither, both searches give -1 and the slice starts at 0, so
    // plain plink is kept whole.
    const qsizetype separator = std::max(program.lastIndexOf(u'/'), program.lastIndexOf(u'\\'));
    const QString file = program.sliced(separator + 1).toString().toLower();
    if (file == u"plink"_s || file == u"plink.exe"_s)
        return u"plink"_s;
    if (file == u"tortoiseplink"_s || file == u"tortoiseplink.exe"_s)
        return u"tortoiseplink"_s;
    return u"ssh"_s;
}

// Hashes the settings, the addresses and the SSH choice into 64 upper-case hexadecimal digits. Any
// change to the text built here changes all fingerprints, and a configuration read before would no
// longer match.
QString RemoteConfigurationReader::configurationId(const GitConfiguration& configuration, const QStringList& fetchLines,
    const QStringList& pushLines, const QString& command, const QString& variant)
{
    QStringList entries;
    // An entry without a value is written like one with an empty value. Null characters part the
    // fields, so that text moved from one field to its neighbour does not give the same input.
    for (const GitConfigEntry& entry : configuration.normalizedEntries())
        entries.append(entry.key + u'\n' + entry.value.value_or(QString()));
    const QString text = entries.join(QChar(0)) + QChar(0) + fetchLines.join(QChar(0)) + QChar(0)
        + pushLines.join(QChar(0)) + QChar(0) + command + QChar(0) + variant;
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().toUpper());
}

} // namespace Orvo::Infrastructure
