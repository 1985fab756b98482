// Remote additions, renames and removals whose git is killed with SIGKILL at random moments (the cancellation ends
// git's whole process group), or stopped at chosen points of the write: afterwards the configuration reads back
// whole, no lock file is left, the local branches and the other remotes are as they were, and the result says what a
// fresh read of the remotes proves.

#include "Infrastructure/Git/Sync/RemoteWriterRepositories.h"

#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"
#include "Support/StandInPrograms.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// The remotes as one read of the configuration and one of the refs sees them.
struct RemoteView {
    // "key=value" lines of the repository's own configuration, in file order.
    QStringList config;
    // Every ref name.
    QStringList refs;

    static RemoteView of(const TestRepository& repository)
    {
        const GitOutput listed = repository.tryGit({ "config", "--local", "--list" });
        EXPECT_EQ(listed.exitCode, 0) << listed.standardError.toStdString();
        return RemoteView {
            .config = QString::fromUtf8(listed.standardOutput).split(u'\n', Qt::SkipEmptyParts),
            .refs = repository.git({ "for-each-ref", "--format=%(refname)" }).text().split(u'\n', Qt::SkipEmptyParts),
        };
    }

    // The last value of the key (configuration keys as git lists them, section and name in lower case).
    QString value(const QString& key) const
    {
        QString found;
        for (const QString& line : config) {
            if (line.startsWith(key + u'='))
                found = line.mid(key.size() + 1);
        }
        return found;
    }

    QStringList remotes() const
    {
        QStringList names;
        for (const QString& line : config) {
            if (line.startsWith(u"remote.") && line.section(u'=', 0, 0).endsWith(u".url"))
                names.append(line.section(u'=', 0, 0).chopped(4).mid(7));
        }
        return names;
    }

    int tracking(const QString& remote) const
    {
        return static_cast<int>(
            refs.filter(QRegularExpression("^refs/remotes/" + QRegularExpression::escape(remote) + "/")).size());
    }

    bool hasAccountChoice(const QString& remote) const
    {
        return !config.filter(QRegularExpression("^" + QRegularExpression::escape(accountSectionOf(remote)) + "\\."))
                    .isEmpty();
    }
};

// Enough tracking refs that renaming or removing them keeps git busy for some milliseconds.
constexpr int faultTrackingRefs = 40;
const QString faultAddress = QStringLiteral("https://example.com/orvo/fault.git");

// A copy of what the remote writes change (the configuration, packed-refs, the tracking refs and their logs),
// put back before each run without running git.
class RemoteFiles {
public:
    explicit RemoteFiles(const TestRepository& repository)
        : repository_(repository)
    {
        for (const QString& name : names)
            copy(gitFile(repository_, name), saved_.filePath(name));
    }

    void restore() const
    {
        for (const QString& name : names)
            copy(saved_.filePath(name), gitFile(repository_, name));
    }

private:
    static inline const QStringList names { "config", "packed-refs", "refs/remotes", "logs/refs/remotes" };

    static void copy(const QString& from, const QString& to)
    {
        QFileInfo(to).isDir() ? void(QDir(to).removeRecursively()) : void(QFile::remove(to));
        const QFileInfo source(from);
        if (source.isFile()) {
            QDir().mkpath(QFileInfo(to).absolutePath());
            EXPECT_TRUE(QFile::copy(from, to)) << to.toStdString();
        } else if (source.isDir()) {
            QDirIterator files(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString file = files.next();
                copy(file, to + u'/' + QDir(from).relativeFilePath(file));
            }
        }
    }

    const TestRepository& repository_;
    QTemporaryDir saved_;
};

struct RemoteFaultCase {
    std::string name;
    unsigned seed;
    std::function<GitWriteRequest(const TestRepository&)> request;
    // Checks the repository after a stopped write and names the state found.
    std::function<std::string(const RemoteView&, const RemoteView&, const GitWriteResult&)> judge;
    // Whether the write took effect, whole.
    std::function<bool(const RemoteView&)> done;
};

[[maybe_unused]] void PrintTo(const RemoteFaultCase& test, std::ostream* out)
{
    *out << test.name;
}

// origin with its address, every tracking ref and its account choice.
void expectOriginWhole(const RemoteView& after)
{
    EXPECT_EQ(after.value("remote.origin.url"), originAddress);
    EXPECT_EQ(after.value("remote.origin.fetch"), "+refs/heads/*:refs/remotes/origin/*");
    EXPECT_EQ(after.tracking("origin"), faultTrackingRefs);
    EXPECT_TRUE(after.hasAccountChoice("origin"));
}

// Stopped before the writer ran (the router's answer) or by the writer with nothing changed.
std::string judgeNothingChanged(const RemoteView& before, const RemoteView& after, const GitWriteResult& result)
{
    EXPECT_EQ(after.config, before.config);
    EXPECT_EQ(after.refs, before.refs);
    if (result.message == "Operation canceled. The original index is unchanged.")
        return "cancelled before git ran";
    EXPECT_EQ(result.message, "The remote change was interrupted before anything changed.");
    EXPECT_EQ(result.details, QString());
    return "interrupted, nothing changed";
}

bool added(const RemoteView& after)
{
    return after.value("remote.upstream.url") == faultAddress;
}

bool renamed(const RemoteView& after)
{
    return after.remotes() == QStringList({ "upstream" }) && after.value("remote.upstream.url") == faultAddress
        && after.tracking("upstream") == faultTrackingRefs && after.value("branch.main.remote") == "upstream";
}

bool removed(const RemoteView& after)
{
    return after.remotes().isEmpty() && after.tracking("origin") == 0 && after.value("branch.main.remote").isEmpty();
}

std::string judgeAdd(const RemoteView& before, const RemoteView& after, const GitWriteResult& result)
{
    expectOriginWhole(after);
    switch (result.outcome) {
    case GitWriteOutcome::Succeeded:
        EXPECT_EQ(result.message, "Remote upstream added.");
        EXPECT_EQ(after.value("remote.upstream.url"), faultAddress);
        // Git writes the address before the fetch mapping.
        return after.value("remote.upstream.fetch").isEmpty() ? "added without its fetch mapping" : "added";
    case GitWriteOutcome::Cancelled: return judgeNothingChanged(before, after, result);
    default: ADD_FAILURE() << result.toString().toStdString(); return "unexpected: " + result.message.toStdString();
    }
}

std::string judgeRename(const RemoteView& before, const RemoteView& after, const GitWriteResult& result)
{
    const int atOrigin = after.tracking("origin");
    const int atUpstream = after.tracking("upstream");
    // Git moves the tracking refs one at a time, deleting each before writing it anew: a kill between the two
    // loses that one ref, which the next fetch brings back. Every other ref is under one name or the other.
    EXPECT_GE(atOrigin + atUpstream, faultTrackingRefs - 1);
    const std::string refs = atOrigin + atUpstream == faultTrackingRefs ? "" : ", the ref git was moving lost";
    switch (result.outcome) {
    case GitWriteOutcome::Succeeded:
        EXPECT_EQ(result.message, "Remote upstream saved.");
        EXPECT_EQ(after.remotes(), QStringList({ "upstream" }));
        EXPECT_EQ(after.value("remote.upstream.url"), faultAddress);
        EXPECT_EQ(atUpstream, faultTrackingRefs);
        EXPECT_EQ(after.value("branch.main.remote"), "upstream");
        // The account choice is tidied after git's own work; a stop there leaves it, tied to the old name.
        return after.hasAccountChoice("origin") ? "renamed and re-addressed, account choice left"
                                                : "renamed and re-addressed";
    case GitWriteOutcome::Cancelled: expectOriginWhole(after); return judgeNothingChanged(before, after, result);
    case GitWriteOutcome::Uncertain: {
        EXPECT_EQ(result.message, "The remote change could not be verified. Review the remotes before continuing.");
        // Git renames the configuration first: the names differ from the write state's.
        EXPECT_EQ(after.remotes(), QStringList({ "upstream" }));
        const bool readdressed = after.value("remote.upstream.url") == faultAddress;
        return std::string("needs review: renamed") + (readdressed ? " and re-addressed" : "") + ", refs "
            + std::to_string(atOrigin) + " old / " + std::to_string(atUpstream) + " new" + refs;
    }
    default: ADD_FAILURE() << result.toString().toStdString(); return "unexpected: " + result.message.toStdString();
    }
}

std::string judgeRemove(const RemoteView& before, const RemoteView& after, const GitWriteResult& result)
{
    const int left = after.tracking("origin");
    switch (result.outcome) {
    case GitWriteOutcome::Succeeded:
        EXPECT_EQ(result.message, "Remote origin removed; nothing was deleted on the server.");
        EXPECT_EQ(after.remotes(), QStringList());
        EXPECT_EQ(left, 0);
        EXPECT_EQ(after.value("branch.main.remote"), QString());
        return after.hasAccountChoice("origin") ? "removed, account choice left" : "removed";
    case GitWriteOutcome::Uncertain:
        // A removal is never called refused or interrupted: git may have removed the tracking refs already.
        EXPECT_EQ(result.message, "The remote change could not be verified. Review the remotes before continuing.");
        EXPECT_EQ(after.remotes(), QStringList({ "origin" }));
        EXPECT_EQ(after.value("remote.origin.url"), originAddress);
        return "needs review: remote kept, " + std::to_string(left) + " tracking refs left";
    case GitWriteOutcome::Cancelled:
        // Only the router's answer before the writer began.
        EXPECT_EQ(result.message, "Operation canceled. The original index is unchanged.");
        return judgeNothingChanged(before, after, result);
    default: ADD_FAILURE() << result.toString().toStdString(); return "unexpected: " + result.message.toStdString();
    }
}

class RemoteWriteFault : public testing::TestWithParam<RemoteFaultCase> { };

TEST_P(RemoteWriteFault, LeavesTheConfigurationWholeAndTheResultProved)
{
    const RemoteFaultCase& test = GetParam();
    const TestRepository repository = remoteWriterRepository(faultTrackingRefs);
    const QString head = repository.head();
    const RemoteFiles files(repository);
    const RemoteView before = RemoteView::of(repository);
    // Every run starts from the same files, so the request planned once holds for each.
    const GitWriteRequest request = test.request(repository);

    FaultLoop loop { .name = test.name, .seed = test.seed, .repository = &repository, .kills = 12 };
    loop.prepare = [&](int) { files.restore(); };
    loop.request = [&](const CancellationToken& token) { return execute(request, token); };
    loop.check = [&](const GitWriteResult& result) {
        const RemoteView after = RemoteView::of(repository);
        const std::string state = test.judge(before, after, result);
        // The local branch and its commit are untouched whatever git did to the remotes.
        EXPECT_TRUE(after.refs.contains("refs/heads/main"));
        EXPECT_EQ(repository.git({ "rev-parse", "refs/heads/main" }).text(), head);
        EXPECT_EQ(remoteWriterLocks(repository), QStringList()) << state;
        const GitOutput fsck = repository.tryGit({ "fsck", "--no-dangling", "--no-progress" });
        EXPECT_EQ(fsck.exitCode, 0) << fsck.standardError.toStdString();
        const bool unchanged = after.config == before.config && after.refs == before.refs;
        return FaultFinding { test.done(after) ? WriteEffect::Done
                : unchanged                    ? WriteEffect::Unchanged
                                               : WriteEffect::Between,
            state };
    };
    loop.run();
}

INSTANTIATE_TEST_SUITE_P(Writes, RemoteWriteFault,
    testing::Values(
        RemoteFaultCase { "Add", 20261217,
            [](const TestRepository& repository) { return addRemote(repository, "upstream", faultAddress); }, judgeAdd,
            added },
        RemoteFaultCase { "RenameAndNewAddress", 20261218,
            [](const TestRepository& repository) { return editRemote(repository, "origin", "upstream", faultAddress); },
            judgeRename, renamed },
        RemoteFaultCase { "Remove", 20261219,
            [](const TestRepository& repository) { return removeRemote(repository, "origin"); }, judgeRemove,
            removed }),
    CaseName());

// A write stopped at a chosen point: a stand-in for git does its part of the work (or none), writes the marker and
// waits to be ended.
struct StoppedRemoteWrite {
    std::string name;
    std::function<GitWriteRequest(const TestRepository&)> request;
    // The stand-in's body; @MARKER@ and @GIT@ are replaced by the marker's path and the real git.
    QByteArray script;
    GitWriteOutcome outcome;
    QString message;
    std::function<void(const TestRepository&)> proved;
};

[[maybe_unused]] void PrintTo(const StoppedRemoteWrite& test, std::ostream* out)
{
    *out << test.name;
}

class RemoteWriteCancelled : public testing::TestWithParam<StoppedRemoteWrite> { };

TEST_P(RemoteWriteCancelled, IsJudgedByTheFreshRead)
{
    const StoppedRemoteWrite& test = GetParam();
    const TestRepository repository = remoteWriterRepository(3);
    // Another program's lock among the watched paths, there before the write: never ours to remove.
    writeFile(gitFile(repository, "refs/remotes/origin/theirs.lock"), "");
    const QByteArray config = bytesOf(gitFile(repository, "config"));
    const StandInPrograms programs;
    const QString marker = programs.path(QStringLiteral("stopped"));
    QByteArray script = test.script;
    script.replace("@MARKER@", QFile::encodeName(marker));
    script.replace("@GIT@", QFile::encodeName(realGit()));
    const auto git = programs.script(QStringLiteral("git"), script);
    const GitWriteRequest request = test.request(repository);

    CancellationSource source;
    GitWriteResult result;
    {
        const CancelOnMarker cancel(marker, source);
        result = execute(request, source.token(), processRunner(git));
    }

    EXPECT_EQ(result.outcome, test.outcome) << result.toString().toStdString();
    EXPECT_EQ(result.message, test.message);
    EXPECT_EQ(remoteWriterLocks(repository), QStringList({ "refs/remotes/origin/theirs.lock" }));
    QFile::remove(gitFile(repository, "refs/remotes/origin/theirs.lock"));
    if (test.outcome == GitWriteOutcome::Cancelled) {
        EXPECT_EQ(result.details, QString());
        EXPECT_EQ(bytesOf(gitFile(repository, "config")), config);
    }
    test.proved(repository);
    EXPECT_TRUE(configReadsBackWhole(repository));
}

INSTANTIATE_TEST_SUITE_P(Moments, RemoteWriteCancelled,
    testing::Values(
        StoppedRemoteWrite { "BeforeGitAddedTheRemote",
            [](const TestRepository& repository) { return addRemote(repository, "upstream", faultAddress); },
            "case \"$*\" in *' remote add '*) touch '@MARKER@'; sleep 60;; esac\nexec '@GIT@' \"$@\"\n",
            GitWriteOutcome::Cancelled, "The remote change was interrupted before anything changed.",
            [](const TestRepository& repository) { EXPECT_EQ(remoteNames(repository), QStringList({ "origin" })); } },
        // Git holds the configuration's lock and the locks of refs and packed-refs it was moving: each that appeared
        // is released once git is ended.
        StoppedRemoteWrite { "WhileGitHeldItsLocks",
            [](const TestRepository& repository) { return editRemote(repository, "origin", "upstream", std::nullopt); },
            "case \"$*\" in *' remote rename '*) : > .git/config.lock; : > .git/packed-refs.lock; mkdir -p "
            ".git/refs/remotes/upstream; : > .git/refs/remotes/upstream/main.lock; : > "
            ".git/refs/remotes/origin/b1.lock; "
            "touch '@MARKER@'; sleep 60;; esac\nexec '@GIT@' \"$@\"\n",
            GitWriteOutcome::Cancelled, "The remote change was interrupted before anything changed.",
            [](const TestRepository& repository) {
                EXPECT_EQ(remoteNames(repository), QStringList({ "origin" }));
                EXPECT_EQ(trackingRefs(repository, "origin"), 3);
            } },
        StoppedRemoteWrite { "AfterTheRenameBeforeTheNewAddress",
            [](const TestRepository& repository) { return editRemote(repository, "origin", "upstream", faultAddress); },
            "case \"$*\" in *' remote set-url '*) touch '@MARKER@'; sleep 60;; esac\nexec '@GIT@' \"$@\"\n",
            GitWriteOutcome::Uncertain,
            "The remote change could not be verified. Review the remotes before continuing.",
            [](const TestRepository& repository) {
                EXPECT_EQ(remoteNames(repository), QStringList({ "upstream" }));
                EXPECT_EQ(configValue(repository, "remote.upstream.url"), originAddress);
                EXPECT_EQ(trackingRefs(repository, "upstream"), 3);
            } },
        // The remote is gone by then; the account choice is only tidied, so the stop does not undo the removal.
        StoppedRemoteWrite { "WhileTheAccountChoiceWasRemoved",
            [](const TestRepository& repository) { return removeRemote(repository, "origin"); },
            "case \"$*\" in *' --remove-section '*) : > .git/config.lock; touch '@MARKER@'; sleep 60;; esac\nexec "
            "'@GIT@' \"$@\"\n",
            GitWriteOutcome::Succeeded, "Remote origin removed; nothing was deleted on the server.",
            [](const TestRepository& repository) {
                EXPECT_EQ(remoteNames(repository), QStringList());
                EXPECT_EQ(trackingRefs(repository, "origin"), 0);
                EXPECT_FALSE(accountChoices(repository, "origin").isEmpty());
            } }),
    CaseName());

} // namespace
