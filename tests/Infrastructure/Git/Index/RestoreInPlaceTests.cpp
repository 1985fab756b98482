// Restoring a file version over a working file whose bytes git holds nowhere else (an ignored file the user keeps
// private settings in), the kinds of entry a restore writes (a link stays a link, an executable file keeps its bit),
// and a restore of a large file killed at random moments: the path always holds the old or the new version.

#include "FileWriteRepositories.h"

#include "Support/CaseNames.h"
#include "Support/FaultLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <ostream>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

RestoreFileRequest restoreInPlaceOf(const TestRepository& repository, const QString& commit, const QString& path)
{
    return RestoreFileRequest {
        .common = { .expected = plannedOn(repository) }, .commit = commit, .path = GitPath::fromText(path)
    };
}

// config.local committed, then taken out of the index and ignored, and then holding the user's private settings.
struct IgnoredSettings {
    TestRepository repository;
    QString first;
};

IgnoredSettings ignoredSettings()
{
    IgnoredSettings made;
    TestRepository& repository = made.repository;
    made.first = repository.commitFile(QStringLiteral("config.local"), "shared = 1\n", QStringLiteral("first"));
    repository.git({ "rm", "--quiet", "--cached", "config.local" });
    repository.write(QStringLiteral(".gitignore"), "config.local\n");
    repository.git({ "add", ".gitignore" });
    repository.git({ "commit", "--quiet", "-m", "ignore the local settings" });
    repository.write(QStringLiteral("config.local"), "password = private\n");
    return made;
}

TEST(RestoreInPlace, AnIgnoredFileIsKeptBesideTheRestoredVersionAndNamed)
{
    const IgnoredSettings settings = ignoredSettings();
    const TestRepository& repository = settings.repository;
    // Git lists nothing: no question could have been asked.
    ASSERT_EQ(repository.git({ "status", "--porcelain" }).text(), QString());

    const GitWriteResult result = execute(restoreInPlaceOf(repository, settings.first, QStringLiteral("config.local")));

    const QString kept = repository.path(QStringLiteral(".git/orvo/kept/config.local"));
    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Restored config.local from " + settings.first.left(7) + ". Your version of config.local was kept as " + kept
            + ".");
    EXPECT_EQ(repository.read(QStringLiteral("config.local")), "shared = 1\n");
    EXPECT_EQ(bytesOf(kept), "password = private\n");
}

TEST(RestoreInPlace, AnIgnoredFileTheUserAgreedToReplaceLeavesNoCopy)
{
    const IgnoredSettings settings = ignoredSettings();
    const TestRepository& repository = settings.repository;
    RestoreFileRequest request = restoreInPlaceOf(repository, settings.first, QStringLiteral("config.local"));
    request.replacesChanges = true;

    const GitWriteResult result = execute(request);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message, "Restored config.local from " + settings.first.left(7) + ".");
    EXPECT_EQ(repository.read(QStringLiteral("config.local")), "shared = 1\n");
    EXPECT_EQ(QDir(repository.root()).entryList({ QStringLiteral("config.local*") }, QDir::Files | QDir::Hidden),
        QStringList { QStringLiteral("config.local") });
}

// The user agreed to replace the bytes the question was about; the file changed after that: the new bytes are kept.
TEST(RestoreInPlace, AnIgnoredFileChangedSinceTheQuestionIsKeptBesideIt)
{
    const IgnoredSettings settings = ignoredSettings();
    const TestRepository& repository = settings.repository;
    RestoreFileRequest request = restoreInPlaceOf(repository, settings.first, QStringLiteral("config.local"));
    request.replacesChanges = true;
    request.replacedBlob = repository.git({ "hash-object", "config.local" }).text();
    repository.write(QStringLiteral("config.local"), "password = changed since\n");

    const GitWriteResult result = execute(request);

    const QString kept = repository.path(QStringLiteral(".git/orvo/kept/config.local"));
    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(result.message,
        "Restored config.local from " + settings.first.left(7) + ". Your version of config.local was kept as " + kept
            + ".");
    EXPECT_EQ(repository.read(QStringLiteral("config.local")), "shared = 1\n");
    EXPECT_EQ(bytesOf(kept), "password = changed since\n");
}

struct EntryCase {
    const char* name;
    // How the commit holds "entry": "100644", "100755" or "120000" (a link to the text).
    QByteArray mode;
    QByteArray content;
};

void PrintTo(const EntryCase& test, std::ostream* out)
{
    *out << test.name;
}

class RestoringAnEntry : public testing::TestWithParam<EntryCase> { };

TEST_P(RestoringAnEntry, WritesItAsTheCommitHoldsIt)
{
    const EntryCase& test = GetParam();
    TestRepository repository;
    const QByteArray id = repository.git({ "hash-object", "-w", "--stdin" }, test.content).text().toLatin1();
    repository.git({ "update-index", "--add", "--cacheinfo", QString::fromLatin1(test.mode + "," + id + ",entry") });
    repository.git({ "commit", "--quiet", "-m", "entry" });
    const QString first = repository.head();
    repository.git({ "rm", "--quiet", "entry" });
    repository.git({ "commit", "--quiet", "-m", "gone" });
    repository.write(QStringLiteral("entry"), "an untracked file in its place\n");

    const GitWriteResult result = execute(restoreInPlaceOf(repository, first, QStringLiteral("entry")));

    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    const QFileInfo entry(repository.path(QStringLiteral("entry")));
    if (test.mode == "120000") {
        EXPECT_TRUE(entry.isSymLink());
        EXPECT_EQ(QFile::encodeName(entry.symLinkTarget()).endsWith(test.content), true);
    } else {
        EXPECT_FALSE(entry.isSymLink());
        EXPECT_EQ(bytesOf(entry.filePath()), test.content);
        EXPECT_EQ(entry.isExecutable(), test.mode == "100755");
    }
    // The untracked file was listed: the user was asked before; nothing is left beside it.
    EXPECT_EQ(QDir(repository.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        (QStringList { QStringLiteral(".git"), QStringLiteral("entry") }));
}

INSTANTIATE_TEST_SUITE_P(Modes, RestoringAnEntry,
    testing::Values(EntryCase { "PlainFile", "100644", "plain\n" },
        EntryCase { "ExecutableFile", "100755", "#!/bin/sh\necho run\n" },
        EntryCase { "SymbolicLink", "120000", "target.txt" }),
    CaseName());

// About 8 MB of numbered lines, the word first on each.
QByteArray largeText(const QByteArray& word)
{
    QByteArray text;
    text.reserve(9 * 1024 * 1024);
    for (int line = 0; text.size() < 8 * 1024 * 1024; ++line)
        text += word + ' ' + QByteArray::number(line) + '\n';
    return text;
}

// The new version is written in the git directory, never in the working tree, so a client killed while it writes
// leaves nothing there a commit could take; and the next restore removes what such a client left, but not the file
// of a restore that still writes (it holds it locked).
TEST(RestoreInPlace, WritesTheNewVersionInTheGitDirectoryAndRemovesWhatAKilledRestoreLeft)
{
    TestRepository repository;
    const QString first = repository.commitFile(QStringLiteral("a.txt"), "first\n", QStringLiteral("first"));
    repository.commitFile(QStringLiteral("a.txt"), "second\n", QStringLiteral("second"));
    // A smudge filter that waits until the test has looked, so the look falls inside the write on any machine.
    const QString writing = repository.path(QStringLiteral(".git/writing"));
    const QString go = repository.path(QStringLiteral(".git/go"));
    repository.git({ "config", "filter.waiting.smudge",
        "touch '" + writing + "'; while [ ! -e '" + go + "' ]; do sleep 0.01; done; cat" });
    repository.write(QStringLiteral(".git/info/attributes"), "a.txt filter=waiting\n");
    const QString left = QStringLiteral("orvo-restore-0123456789abcdef0123456789abcdef");
    const QString held = QStringLiteral("orvo-restore-fedcba9876543210fedcba9876543210");
    repository.write(QStringLiteral(".git/") + left, "what a killed restore wrote");
    repository.write(QStringLiteral(".git/") + held, "what another restore writes");
    const int holder = ::open(QFile::encodeName(repository.path(QStringLiteral(".git/") + held)).constData(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const RestoreFileRequest request = restoreInPlaceOf(repository, first, QStringLiteral("a.txt"));

    auto restoring = std::async(std::launch::async, [&] { return execute(request); });
    while (!QFileInfo::exists(writing))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const QStringList inGitDirectory
        = QDir(repository.gitDir())
              .entryList({ QStringLiteral("orvo-restore-*") }, QDir::Files | QDir::Hidden, QDir::Name);
    const QStringList inTree
        = QDir(repository.root()).entryList({ QStringLiteral("*a.txt*") }, QDir::Files | QDir::Hidden, QDir::Name);
    QFile(go).open(QIODevice::WriteOnly);
    const GitWriteResult result = restoring.get();
    ::close(holder);

    EXPECT_EQ(result.outcome, GitWriteOutcome::Succeeded) << result.toString().toStdString();
    EXPECT_EQ(repository.read(QStringLiteral("a.txt")), "first\n");
    EXPECT_EQ(inTree, QStringList { QStringLiteral("a.txt") });
    ASSERT_EQ(inGitDirectory.size(), 2) << inGitDirectory.join(u' ').toStdString();
    EXPECT_FALSE(inGitDirectory.contains(left));
    EXPECT_TRUE(inGitDirectory.contains(held));
    EXPECT_EQ(QDir(repository.gitDir()).entryList({ QStringLiteral("orvo-restore-*") }, QDir::Files | QDir::Hidden),
        QStringList { held });
}

TEST(RestoreFault, AKilledRestoreLeavesTheOldOrTheNewFileNeverNone)
{
    TestRepository repository;
    const QByteArray base = largeText("base");
    const QByteArray edit = largeText("edit");
    const QString first = repository.commitFile(QStringLiteral("big.txt"), base, QStringLiteral("base"));
    repository.commitFile(QStringLiteral("big.txt"), largeText("change"), QStringLiteral("change"));
    std::optional<GitWriteRequest> request;

    FaultLoop loop { .name = "Restore in place", .seed = 20261301, .repository = &repository, .kills = 30 };
    loop.prepare = [&](int) {
        repository.write(QStringLiteral("big.txt"), edit);
        request = restoreInPlaceOf(repository, first, QStringLiteral("big.txt"));
    };
    loop.request = [&](const CancellationToken& token) { return execute(*request, token); };
    loop.check = [&](const GitWriteResult& result) {
        struct stat status { };
        const bool there
            = ::lstat(QFile::encodeName(repository.path(QStringLiteral("big.txt"))).constData(), &status) == 0;
        EXPECT_TRUE(there) << result.toString().toStdString();
        const QByteArray now = there ? repository.read(QStringLiteral("big.txt")) : QByteArray();
        EXPECT_TRUE(now == base || now == edit)
            << (there ? "big.txt holds " + std::to_string(now.size()) + " bytes" : std::string("big.txt is gone"));
        // No temporary file of ours is left, beside the file or in the git directory.
        EXPECT_EQ(QDir(repository.root()).entryList({ QStringLiteral("*big.txt*") }, QDir::Files | QDir::Hidden),
            QStringList { QStringLiteral("big.txt") });
        EXPECT_EQ(QDir(repository.gitDir()).entryList({ QStringLiteral("orvo-restore-*") }, QDir::Files | QDir::Hidden),
            QStringList());
        const WriteEffect effect = now == base ? WriteEffect::Done
            : now == edit                      ? WriteEffect::Unchanged
                                               : WriteEffect::Between;
        return FaultFinding { effect,
            effect == WriteEffect::Done            ? "restored"
                : effect == WriteEffect::Unchanged ? "as it was"
                                                   : "neither" };
    };
    loop.run();
}

} // namespace
