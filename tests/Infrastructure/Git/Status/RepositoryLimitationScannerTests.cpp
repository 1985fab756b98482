/*
 * Checks which limitations the scanner reports for a repository, and whether it finds LFS files in
 * the index. The first tests plant recovery indexes and lock files in a git directory; the next
 * ones scan real repositories for linked worktrees, sparse checkouts, partial clones and a missing
 * LFS set-up. The LFS tests hold the scanner's answer against git's own, taken path by path, and
 * count the runs in a logging git to see how little is asked. The scan helper takes a fresh
 * fingerprint and configuration on each call, so a change between two scans reaches the second.
 */
#include "Infrastructure/Git/Status/RepositoryLimitationScanner.h"

#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Git/Parsing/GitConfigParser.h"
#include "Infrastructure/Git/Processes/GitCommandException.h"
#include "Infrastructure/Git/State/IndexFingerprint.h"
#include "Support/CaseNames.h"
#include "Support/GitRunners.h"
#include "Support/LoggingGit.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Orvo::Domain;
using namespace Orvo::Infrastructure;
using Orvo::Tests::LoggingGit;
using Orvo::Tests::plainRunner;
using Orvo::Tests::TestRepository;

namespace {

using Scanner = RepositoryLimitationScanner;

// Has the full form of such a name; the cases below show that any middle part between
// "orvo-write-" and ".index" is accepted.
const QString recoveryName = QStringLiteral("orvo-write-0123456789abcdef0123456789abcdef.index");

// With --null git ends each entry with a zero byte, so a value containing line breaks still parses
// as one entry.
GitConfiguration configurationOf(const TestRepository& repository)
{
    return GitConfiguration(GitConfigParser::parse(
        repository.git({ QStringLiteral("config"), QStringLiteral("--list"), QStringLiteral("--null") })
            .standardOutput));
}

// A scan as a full read makes it, with the configuration and LFS set-up of the repository itself.
std::pair<QStringList, bool> scan(Scanner& scanner, const TestRepository& repository)
{
    const GitConfiguration configuration = configurationOf(repository);
    // The git directory is passed twice, as its own and as the common one: in a main worktree the
    // two are the same, and a difference marks a linked worktree.
    return scanner.scan(repository.root(), repository.gitDir(), repository.gitDir(),
        IndexFingerprint::read(repository.gitDir(), CancellationToken()), configuration, configuration.lfsInstalled(),
        CancellationToken());
}

// The index git writes for a repository with one commit.
QByteArray wholeIndex(const QStringList& initArguments = {})
{
    // The index holds two entries, a committed a.txt and a staged b.txt. The bytes are returned as
    // a copy, since the repository itself ends with this function.
    TestRepository repository(initArguments);
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("first"));
    repository.write(QStringLiteral("b.txt"), "b\n");
    repository.git({ QStringLiteral("add"), QStringLiteral("b.txt") });
    return repository.read(QStringLiteral(".git/index"));
}

// None means there is no index.lock. Unheld is a lock file left behind with no process locking it,
// and the other two are files some descriptor holds, by either kind of Linux lock.
enum class LockState { None, Unheld, HeldByRecordLock, HeldByFlock };
// What a recovery index holds: git's whole index, the same cut short by its last byte, or nothing at all.
enum class Content { Whole, CutShort, Empty };

// A row pairs what lies in the git directory with the exact sentences expected from it; an empty
// list means the state is not reported.
struct RecoveryCase {
    const char* name;
    // Relative to the git directory; when empty, no file is planted.
    QString recoveryFile;
    LockState lock;
    QStringList sentences;
    // Defaults to a whole index, so only the rows about incomplete files need to name it.
    Content content = Content::Whole;
};

[[maybe_unused]] void PrintTo(const RecoveryCase& test, std::ostream* out)
{
    *out << test.name << ": " << testing::PrintToString(test.recoveryFile);
}

class RecoveryIndexes : public testing::TestWithParam<RecoveryCase> { };

TEST_P(RecoveryIndexes, AreReportedUnlessAWriteHoldsTheLock)
{
    const RecoveryCase& c = GetParam();
    QTemporaryDir gitDirectory;
    // QFile creates no folders, so the row that plants its file in "sub" needs the folder to exist
    // beforehand.
    QDir(gitDirectory.path()).mkpath(QStringLiteral("sub"));
    if (!c.recoveryFile.isEmpty()) {
        // Static, so the repository that yields these bytes is built once and shared by the rows.
        static const QByteArray index = wholeIndex();
        QFile file(gitDirectory.filePath(c.recoveryFile));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Git ends an index with a checksum over what comes before, so losing even one byte is
        // enough to make it incomplete. The file is closed at the end of this block, which gets
        // the bytes to disk before the scanner looks.
        file.write(c.content == Content::Whole ? index : c.content == Content::CutShort ? index.chopped(1) : "");
    }

    // Stays at -1 when the row wants no lock file, which also tells the end of the test that there
    // is nothing to close.
    int holder = -1;
    if (c.lock != LockState::None) {
        const QByteArray lock = QFile::encodeName(gitDirectory.filePath(QStringLiteral("index.lock")));
        // O_EXCL makes this fail if the file is already there, and O_CLOEXEC keeps the descriptor,
        // and with it the lock, from passing to child processes.
        holder = ::open(lock.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE(holder, 0);
        if (c.lock == LockState::HeldByRecordLock) {
            // Zeroing matters: a length of 0 means the lock covers the whole file, and an open
            // file description lock requires the process id field to be 0.
            struct flock exclusive = {};
            exclusive.l_type = F_WRLCK;
            exclusive.l_whence = SEEK_SET;
            // This lock belongs to the open file description and not to the process. An ordinary
            // record lock would not conflict with a probe made from this same process, and the
            // lock would look free.
            ASSERT_EQ(::fcntl(holder, F_OFD_SETLK, &exclusive), 0);
        } else if (c.lock == LockState::HeldByFlock) {
            // On Linux, flock and record locks on a local file do not see each other, so a scanner
            // that probed one kind only would miss the other. LOCK_NB makes a failure show at once
            // and not hang.
            ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
        }
    }
    // The descriptor is still open here and must stay so until both checks are done, since closing
    // it releases the lock.
    EXPECT_EQ(Scanner::recoveryLimitations(gitDirectory.path()), c.sentences);
    // Only a recovery index with no index.lock at all is offered to be set aside: beside a lock, it may be the one
    // git made, or a write may be running.
    const bool offered = c.lock == LockState::None && !c.sentences.isEmpty();
    // An incomplete index is offered as well when it stands alone: the row CutShortWithoutLock has
    // a sentence and no lock. A file that gives no sentence, such as one with another ending, is
    // not.
    EXPECT_EQ(Scanner::recoveryIndexes(gitDirectory.path()), offered ? QStringList { c.recoveryFile } : QStringList());
    if (holder >= 0)
        ::close(holder);
}

// The expected sentences are written out in full and not taken from the scanner, so a change of
// wording there makes the tests fail.
const QString needsReview = QStringLiteral(
    "An Orvo recovery index needs review in your Git tools. Compare it with HEAD and the working files before moving "
    "it out of the Git directory. Orvo will not delete it automatically.");
// A whole index beside a leftover lock calls for the opposite advice to an incomplete one: it is
// to be put in place, not discarded.
const QString besideLock = QStringLiteral(
    "An Orvo recovery index (orvo-write-*.index) was left beside index.lock in the Git directory by a write Orvo did "
    "not finish. Git may have finished the write, so the recovery index is the one Git made: once no Git program is "
    "running, put it in place of the index file there, then delete index.lock.");
// Names the file itself, where the sentence for a whole index gives only a pattern, because the
// reader is told to delete this very file.
const QString cutShortBesideLock = QStringLiteral(
    "An incomplete Orvo recovery index (orvo-write-0123456789abcdef0123456789abcdef.index) was left beside index.lock "
    "in the Git directory by a write Orvo did not finish. It must not be used, so do not put it in place of the index "
    "file: once no Git program is running, delete index.lock and the incomplete recovery index.");
const QString cutShortAlone = QStringLiteral(
    "An incomplete Orvo recovery index (orvo-write-0123456789abcdef0123456789abcdef.index) is in the Git directory. "
    "It must not be used, so do not put it in place of the index file: once no Git program is running, delete it.");

// A name counts only with its exact letter case, its exact ending and a place directly in the git
// directory. A held lock silences the report for whole and incomplete files alike, since a write
// may be running; the same file beside an unheld lock is reported.
INSTANTIATE_TEST_SUITE_P(Cases, RecoveryIndexes,
    testing::Values(RecoveryCase { "NoRecoveryIndex", QString(), LockState::Unheld, {} },
        RecoveryCase { "WithoutLock", recoveryName, LockState::None, { needsReview } },
        RecoveryCase { "BesideUnheldLock", recoveryName, LockState::Unheld, { besideLock } },
        RecoveryCase { "LockHeldWithRecordLock", recoveryName, LockState::HeldByRecordLock, {} },
        RecoveryCase { "LockHeldWithFlock", recoveryName, LockState::HeldByFlock, {} },
        RecoveryCase { "AnyMiddlePart", QStringLiteral("orvo-write-x.index"), LockState::None, { needsReview } },
        RecoveryCase { "OtherLetterCase", QStringLiteral("Orvo-Write-x.index"), LockState::None, {} },
        RecoveryCase { "OtherEnding", QStringLiteral("orvo-write-x.index.tmp"), LockState::None, {} },
        RecoveryCase {
            "PartialCopy", QStringLiteral("orvo-write-x.index.partial"), LockState::Unheld, {}, Content::CutShort },
        RecoveryCase { "InASubfolder", QStringLiteral("sub/") + recoveryName, LockState::None, {} },
        RecoveryCase {
            "CutShortBesideUnheldLock", recoveryName, LockState::Unheld, { cutShortBesideLock }, Content::CutShort },
        RecoveryCase {
            "EmptyBesideUnheldLock", recoveryName, LockState::Unheld, { cutShortBesideLock }, Content::Empty },
        RecoveryCase { "CutShortWithoutLock", recoveryName, LockState::None, { cutShortAlone }, Content::CutShort },
        RecoveryCase { "CutShortBesideHeldLock", recoveryName, LockState::HeldByFlock, {}, Content::CutShort }),
    Orvo::Tests::CaseName());

// The git directory changes in three steps: a whole and a halved index without a lock, then an
// empty index and a lock added, and finally both the lock and the whole index removed.
TEST(RepositoryLimitationScanner, WholeAndCutShortRecoveryIndexesAreToldApart)
{
    QTemporaryDir gitDirectory;
    const QByteArray index = wholeIndex();
    // The lambda returns nothing because ASSERT_TRUE needs a void function. Its QFile closes on
    // leaving, so the bytes are on disk before the next check.
    const auto plant = [&](const char* name, const QByteArray& bytes) {
        QFile file(gitDirectory.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    plant("orvo-write-1.index", index);
    // Half the bytes still begin with a proper header, so looking at the start of the file would
    // not reveal that the rest is gone.
    plant("orvo-write-2.index", index.first(index.size() / 2));
    EXPECT_EQ(Scanner::recoveryLimitations(gitDirectory.path()),
        (QStringList { needsReview,
            QStringLiteral(
                "An incomplete Orvo recovery index (orvo-write-2.index) is in the Git directory. It must not "
                "be used, so do not put it in place of the index file: once no Git program is running, "
                "delete it.") }));

    plant("orvo-write-3.index", QByteArray());
    // The temporary QFile creates the lock and is destroyed at the end of the statement, so the
    // file stays behind with nobody holding it.
    QFile(gitDirectory.filePath(QStringLiteral("index.lock"))).open(QIODevice::WriteOnly);
    // The sentence for whole indexes comes first. The incomplete ones share a single plural
    // sentence that lists them by name, 2 before 3.
    EXPECT_EQ(Scanner::recoveryLimitations(gitDirectory.path()),
        (QStringList { besideLock,
            QStringLiteral("Incomplete Orvo recovery indexes (orvo-write-2.index, orvo-write-3.index) were left beside "
                           "index.lock in the Git directory by writes Orvo did not finish. They must not be used, so "
                           "do not put them in place of the index file: once no Git program is running, delete "
                           "index.lock and the incomplete recovery indexes.") }));

    QFile::remove(gitDirectory.filePath(QStringLiteral("index.lock")));
    QFile::remove(gitDirectory.filePath(QStringLiteral("orvo-write-1.index")));
    // The wording without a lock is expected again, still in the plural for the two that remain,
    // so nothing of the previous call may linger.
    EXPECT_EQ(Scanner::recoveryLimitations(gitDirectory.path()),
        QStringList { QStringLiteral(
            "Incomplete Orvo recovery indexes (orvo-write-2.index, orvo-write-3.index) are in the Git directory. They "
            "must not be used, so do not put them in place of the index file: once no Git program is running, delete "
            "them.") });
}

// A scan judges a recovery index by the repository's own object format.
TEST(RepositoryLimitationScanner, ASha256RepositorysWholeRecoveryIndexIsOneToReview)
{
    TestRepository repository({ QStringLiteral("--object-format=sha256") });
    repository.commitFile(QStringLiteral("a.txt"), "a", QStringLiteral("first"));
    // A SHA-256 index ends with a 32-byte checksum where SHA-1 has 20 bytes. Judged by the wrong
    // format, this whole file would appear incomplete.
    const QByteArray index = repository.read(QStringLiteral(".git/index"));
    Scanner scanner(plainRunner());

    repository.write(QStringLiteral(".git/") + recoveryName, index);
    EXPECT_EQ(scan(scanner, repository).first, QStringList { needsReview });
    // The same file one byte short must be refused, which shows that the format is really checked
    // and not just accepted.
    repository.write(QStringLiteral(".git/") + recoveryName, index.chopped(1));
    EXPECT_EQ(scan(scanner, repository).first, QStringList { cutShortAlone });
}

TEST(RepositoryLimitationScanner, RecoveryIndexWithoutLockBlocksWritesWithItsSentence)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a", QStringLiteral("first"));
    Scanner scanner(plainRunner());
    // A clean repository gives no sentences and no LFS files; without this starting point the
    // sentence below could come from something else.
    EXPECT_EQ(scan(scanner, repository), (std::pair<QStringList, bool> {}));

    // A copy of the repository's current index, so it is whole and the sentence must be the one
    // asking for a review.
    repository.write(QStringLiteral(".git/") + recoveryName, repository.read(QStringLiteral(".git/index")));
    const auto [sentences, lfs] = scan(scanner, repository);
    EXPECT_EQ(sentences,
        QStringList {
            QStringLiteral("An Orvo recovery index needs review in your Git tools. Compare it with HEAD and the "
                           "working files before moving it out of the Git directory. Orvo will not delete it "
                           "automatically.") });
    // The recovery index is reported as a limitation but adds nothing to the answer about LFS
    // files.
    EXPECT_FALSE(lfs);
}

TEST(RepositoryLimitationScanner, LinkedWorktreeIsReportedAndItsMainWorktreeIsNot)
{
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a", QStringLiteral("first"));
    QTemporaryDir outside;
    const QString worktree = outside.filePath(QStringLiteral("linked"));
    repository.git({ QStringLiteral("worktree"), QStringLiteral("add"), worktree });
    // Git runs inside the linked worktree, because the answers of rev-parse depend on the folder
    // it is started in.
    const auto ask = [&](const QString& argument) {
        return TestRepository::runGit(worktree, { QStringLiteral("rev-parse"), argument }).text();
    };
    const QString gitDirectory = ask(QStringLiteral("--absolute-git-dir"));
    // Git may print the common directory relative to the folder it ran in. Resolving it against
    // the worktree handles that, and absoluteFilePath leaves a path that is already absolute
    // unchanged.
    const QString commonDirectory = QDir(worktree).absoluteFilePath(ask(QStringLiteral("--git-common-dir")));

    Scanner scanner(plainRunner());
    // A linked worktree has its own index in its own git directory, so the fingerprint is taken
    // there and not from the common directory.
    const auto [sentences, lfs] = scanner.scan(worktree, gitDirectory, commonDirectory,
        IndexFingerprint::read(gitDirectory, CancellationToken()), configurationOf(repository), false,
        CancellationToken());
    EXPECT_EQ(sentences, QStringList { QStringLiteral("Linked worktree: repository writes are not supported yet.") });
    EXPECT_FALSE(lfs);
    // Having a linked worktree does not limit the main one, where the git directory and the common
    // directory are equal.
    EXPECT_EQ(scan(scanner, repository).first, QStringList());
}

// Two spellings of a path, and whether the scanner must take them for the same place.
struct PathPair {
    QString first;
    QString second;
    bool same;
};

TEST(RepositoryLimitationScanner, SamePathComparesCleanedFullPathsOrdinally)
{
    // Relative paths are resolved against the working directory of the process, so the expected
    // full path is built from it.
    const QString current = QDir::currentPath();
    // The paths are compared as text after cleaning, and none of them has to exist:
    // "/r/./x/../.git" is reduced to "/r/.git". Letter case counts, so ".GIT" is another path, and
    // so is a folder further down.
    const PathPair pairs[] = { { QStringLiteral("/r/.git"), QStringLiteral("/r/.git"), true },
        { QStringLiteral("/r/.git"), QStringLiteral("/r/.git/"), true },
        { QStringLiteral("/r/./x/../.git"), QStringLiteral("/r/.git"), true },
        { QStringLiteral("rel/.git"), current + QStringLiteral("/rel/.git"), true },
        { QStringLiteral("/r/.git"), QStringLiteral("/r/.GIT"), false },
        { QStringLiteral("/r/.git/worktrees/w"), QStringLiteral("/r/.git"), false } };
    for (const PathPair& pair : pairs)
        EXPECT_EQ(Scanner::samePath(pair.first, pair.second), pair.same) << pair.first.toStdString();
}

// The entries take the place of the repository's whole configuration, so a row shows the effect of
// its own settings and nothing else.
struct ConfigCase {
    const char* name;
    // A value of std::nullopt stands for a key written without an equals sign, which git reads as
    // true.
    QList<GitConfigEntry> entries;
    QStringList sentences;
};

[[maybe_unused]] void PrintTo(const ConfigCase& test, std::ostream* out)
{
    *out << test.name;
}

class ConfigurationLimitations : public testing::TestWithParam<ConfigCase> { };

TEST_P(ConfigurationLimitations, FollowTheRepositorySettings)
{
    TestRepository repository;
    // The index holds a path that the LFS filter applies to, so the LFS answer is true unless the
    // search itself is left out.
    repository.write(QStringLiteral(".gitattributes"), "*.bin filter=lfs\n");
    repository.write(QStringLiteral("a.bin"), "a");
    repository.commitAll(QStringLiteral("first"));
    Scanner scanner(plainRunner());
    // LFS is passed as set up, so the sentence about missing LFS cannot join the ones this test
    // expects.
    const auto [sentences, lfs] = scanner.scan(repository.root(), repository.gitDir(), repository.gitDir(),
        IndexFingerprint::read(repository.gitDir(), CancellationToken()), GitConfiguration(GetParam().entries), true,
        CancellationToken());
    EXPECT_EQ(sentences, GetParam().sentences);
    // A partial clone's index is never searched for LFS files.
    EXPECT_EQ(lfs, !GetParam().sentences.contains(Scanner::partialClone()));
}

// Keys are in lower case, the way git lists section and variable names. The rows with "false" show
// that for these settings the value counts, not just the presence of the key. When both
// limitations apply, the sparse checkout is named first.
INSTANTIATE_TEST_SUITE_P(Cases, ConfigurationLimitations,
    testing::Values(ConfigCase { "Nothing", {}, {} },
        ConfigCase { "SparseCheckout", { { QStringLiteral("core.sparsecheckout"), QStringLiteral("true") } },
            { QStringLiteral("Sparse checkout: repository writes are not supported yet.") } },
        ConfigCase { "SparseCheckoutOff", { { QStringLiteral("core.sparsecheckout"), QStringLiteral("false") } }, {} },
        ConfigCase { "PromisorRemote", { { QStringLiteral("remote.origin.promisor"), QStringLiteral("true") } },
            { QStringLiteral("Partial clone: repository writes are not supported yet.") } },
        ConfigCase {
            "PromisorRemoteOff", { { QStringLiteral("remote.origin.promisor"), QStringLiteral("false") } }, {} },
        ConfigCase { "EmptyPartialCloneExtension", { { QStringLiteral("extensions.partialclone"), QString() } },
            { QStringLiteral("Partial clone: repository writes are not supported yet.") } },
        ConfigCase { "Both",
            { { QStringLiteral("core.sparsecheckout"), std::nullopt },
                { QStringLiteral("extensions.partialclone"), QStringLiteral("origin") } },
            { QStringLiteral("Sparse checkout: repository writes are not supported yet."),
                QStringLiteral("Partial clone: repository writes are not supported yet.") } }),
    Orvo::Tests::CaseName());

TEST(RepositoryLimitationScanner, LfsFilesWithoutLfsSetUpBlockWrites)
{
    TestRepository repository;
    repository.write(QStringLiteral(".gitattributes"), "*.bin filter=lfs diff=lfs merge=lfs -text\n");
    repository.write(QStringLiteral("readme.txt"), "text");
    repository.commitAll(QStringLiteral("first"));
    Scanner scanner(plainRunner());
    // The attributes mention LFS, but no path in the index matches *.bin. Naming the filter is not
    // enough; a file must fall under it.
    EXPECT_EQ(scan(scanner, repository), (std::pair<QStringList, bool> {}));

    repository.write(QStringLiteral("data/a.bin"), "stored by the LFS filter\n");
    // Staged before filter.lfs.process is configured, as git add would otherwise try to run that
    // command on the file.
    repository.git({ QStringLiteral("add"), QStringLiteral("data/a.bin") });
    EXPECT_EQ(scan(scanner, repository),
        (std::pair<QStringList, bool> {
            { QStringLiteral("Git LFS files without Git LFS set up for Git: repository writes "
                             "are not supported until Git LFS is installed and git lfs install "
                             "has run.") },
            true }));
    // The filter setting alone counts as LFS being set up. The sentence goes, while the answer
    // that LFS files are present stays true.
    repository.git(
        { QStringLiteral("config"), QStringLiteral("filter.lfs.process"), QStringLiteral("git-lfs filter-process") });
    EXPECT_EQ(scan(scanner, repository), (std::pair<QStringList, bool> { {}, true }));
}

TEST(RepositoryLimitationScanner, EmptyIndexAsksNoAttributes)
{
    TestRepository repository;
    LoggingGit git;
    // The scanner's runner uses the logging git, while the helpers' own commands go through the
    // repository, so the counts are meant to show the scanner's work.
    Scanner scanner(plainRunner(git.path()));
    EXPECT_EQ(scan(scanner, repository), (std::pair<QStringList, bool> {}));
    // One listing shows that the index is empty, and with no paths there is nothing to ask
    // attributes for.
    EXPECT_EQ(git.count(QStringLiteral("ls-files")), 1);
    EXPECT_EQ(git.count(QStringLiteral("check-attr")), 0);
}

TEST(RepositoryLimitationScanner, AttributesThatNeverNameLfsAskAboutNoPath)
{
    TestRepository repository;
    // Two attribute files, one at the top and one in a folder, neither of which mentions LFS.
    repository.write(QStringLiteral(".gitattributes"), "*.txt text eol=lf\n");
    repository.write(QStringLiteral("sub/.gitattributes"), "*.bin -diff\n");
    repository.write(QStringLiteral("sub/a.bin"), "a");
    repository.commitAll(QStringLiteral("first"));
    LoggingGit git;
    Scanner scanner(plainRunner(git.path()));
    EXPECT_EQ(scan(scanner, repository), (std::pair<QStringList, bool> {}));
    // A single cat-file run reads both attribute files, so the number of runs does not grow with
    // the number of files.
    EXPECT_EQ(git.count(QStringLiteral("cat-file")), 1);
    EXPECT_EQ(git.count(QStringLiteral("check-attr")), 0);

    // Now the text names the filter, so git has to be asked which paths it applies to.
    repository.write(QStringLiteral("sub/.gitattributes"), "*.bin filter=lfs\n");
    repository.git({ QStringLiteral("add"), QStringLiteral("sub/.gitattributes") });
    EXPECT_EQ(scan(scanner, repository).second, true);
    // The log was not cleared since the first scan, so the total of 1 means that this scan made
    // the only check-attr run.
    EXPECT_EQ(git.count(QStringLiteral("check-attr")), 1);
}

// What every index path's "filter" attribute is, asked of git path by path: the detection's
// answer must always be this one.
bool everyPathAsked(const TestRepository& repository)
{
    const QByteArray listing
        = repository.git({ QStringLiteral("ls-files"), QStringLiteral("--stage"), QStringLiteral("-z") })
              .standardOutput;
    // Kept as bytes and not as text, because a path in git may hold bytes that are no valid text
    // in any one encoding.
    QByteArray paths;
    for (const QByteArray& record : listing.split('\0')) {
        // A record is the mode, id and stage, then a tab, then the path. The piece after the last
        // zero byte is empty, has no tab and is passed over.
        const qsizetype tab = record.indexOf('\t');
        if (tab >= 0)
            paths += record.mid(tab + 1) + '\0';
    }
    if (paths.isEmpty())
        return false;
    // With --cached git takes the attribute files from the index, so an unstaged change in the
    // working tree has no say.
    const QList<QByteArray> answers
        = repository
              .git({ QStringLiteral("check-attr"), QStringLiteral("--cached"), QStringLiteral("-z"),
                       QStringLiteral("--stdin"), QStringLiteral("filter") },
                  paths)
              .standardOutput.split('\0');
    // With -z the answer comes in threes: path, attribute name, value. For a.bin the pieces are
    // "a.bin", "filter", "lfs" and an empty last one, so index 2 is the value and the next step,
    // 5, is past the end.
    for (qsizetype at = 2; at < answers.size(); at += 3) {
        // The comparison is exact: "LFS" and "lfsx" name other filters.
        if (answers[at] == "lfs")
            return true;
    }
    return false;
}

// A row can place attributes in each of the places git reads them from, and states whether any
// path of the index ends up with the LFS filter.
struct LfsCase {
    const char* name;
    // Files written and staged; a name ending in "!" is written but left out of the index.
    QList<std::pair<QString, QByteArray>> files;
    // Goes to .git/info/attributes, and is not written when empty.
    QByteArray infoAttributes {};
    QByteArray globalAttributes {};
    // Whether the global file is named by core.attributesFile rather than found under XDG_CONFIG_HOME.
    bool globalByConfiguration = false;
    // The expected answer, which is checked against git itself as well as against the scanner.
    bool lfs = false;
};

[[maybe_unused]] void PrintTo(const LfsCase& test, std::ostream* out)
{
    *out << test.name;
}

// The case's files in the repository, and its global attribute file in the configuration home.
void prepareLfsCase(const LfsCase& c, const TestRepository& repository, const QTemporaryDir& configHome)
{
    // The order of the list matters: a file can be staged first and then overwritten by a later
    // entry ending in "!", leaving one content in the index and another in the working tree.
    for (const auto& [name, content] : c.files) {
        if (name.endsWith(u'!')) {
            repository.write(name.chopped(1), content);
        } else {
            repository.write(name, content);
            repository.git({ QStringLiteral("add"), QStringLiteral("--"), name });
        }
    }
    if (!c.infoAttributes.isEmpty())
        repository.write(QStringLiteral(".git/info/attributes"), c.infoAttributes);
    if (!c.globalAttributes.isEmpty()) {
        // Git looks for git/attributes under XDG_CONFIG_HOME by itself. A file called "mine" is
        // found only through core.attributesFile, so each kind of row tests one way.
        const QString global = c.globalByConfiguration ? configHome.filePath(QStringLiteral("mine"))
                                                       : configHome.filePath(QStringLiteral("git/attributes"));
        // The folder "git" does not exist yet in the configuration home, and QFile would not
        // create it.
        QDir().mkpath(QFileInfo(global).absolutePath());
        QFile file(global);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.globalAttributes);
        file.close();
        if (c.globalByConfiguration)
            repository.git({ QStringLiteral("config"), QStringLiteral("core.attributesFile"), global });
    }
}

// The LFS facts as a full read detects them: with the bytes of the index it fingerprinted.
Scanner::IndexFacts detectedFromTheIndexFile(Scanner& scanner, const TestRepository& repository)
{
    const GitConfiguration configuration = configurationOf(repository);
    IndexFingerprint::Opened opened = IndexFingerprint::open(repository.gitDir(), CancellationToken());
    QByteArray bytes;
    // Hashing also fills bytes with what was read, so the fingerprint and the content handed to
    // the detection come from one and the same index, even if the file is replaced meanwhile.
    const IndexFingerprint::Taken taken = IndexFingerprint::hash(opened, CancellationToken(), &bytes);
    return scanner.detectLfs(repository.root(), repository.gitDir(), repository.gitDir(), taken.fingerprint,
        configuration, CancellationToken(), nullptr, &bytes);
}

class LfsDetection : public testing::TestWithParam<LfsCase> { };

TEST_P(LfsDetection, AnswersAsAskingAboutEveryPathDoes)
{
    const LfsCase& c = GetParam();
    QTemporaryDir configHome;
    Orvo::Tests::ScopedEnvironment environment;
    // Set before the first git run, so the helpers, the reference and the scanner all look for the
    // global attributes in the same folder.
    environment.set("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    TestRepository repository;
    prepareLfsCase(c, repository, configHome);

    Scanner scanner(plainRunner(QStringLiteral("git")));
    // The reference is checked first, so a row with a wrong expectation fails here and is not
    // mistaken for an error of the scanner.
    EXPECT_EQ(everyPathAsked(repository), c.lfs);
    EXPECT_EQ(scan(scanner, repository).second, c.lfs);
}

// The attribute files of the index read from the index file and, where the working tree holds their blobs, from
// there.
TEST_P(LfsDetection, AnswersTheSameFromTheIndexFileItself)
{
    const LfsCase& c = GetParam();
    QTemporaryDir configHome;
    Orvo::Tests::ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    TestRepository repository;
    prepareLfsCase(c, repository, configHome);

    Scanner scanner(plainRunner(QStringLiteral("git")));
    // Uses the same rows as the test above, so reading the index file directly must agree with
    // asking git in each of them.
    EXPECT_EQ(detectedFromTheIndexFile(scanner, repository).lfs, c.lfs);
}

// Whatever the working tree holds, the index's own attribute file decides. A row says only where
// its text may be taken from.
struct AttributeFileReadCase {
    const char* name;
    // What the working tree holds in place of the committed ".gitattributes" ("*.bin filter=lfs"); none: the same.
    std::optional<QByteArray> working;
    // Git reads the index's attribute file (its blob) for the answer.
    bool gitReadsIt;
};

[[maybe_unused]] void PrintTo(const AttributeFileReadCase& test, std::ostream* out)
{
    *out << test.name;
}

class IndexAttributeFileReads : public testing::TestWithParam<AttributeFileReadCase> { };

TEST_P(IndexAttributeFileReads, AreTheWorkingFilesWhereTheyHoldTheBlobAndGitsOtherwise)
{
    const TestRepository repository;
    repository.write(QStringLiteral(".gitattributes"), "*.bin filter=lfs\n");
    repository.write(QStringLiteral("a.bin"), "a");
    repository.commitAll(QStringLiteral("first"));
    // Written after the commit and not staged, so the index still refers to the committed blob.
    if (GetParam().working)
        repository.write(QStringLiteral(".gitattributes"), *GetParam().working);
    const LoggingGit logging;
    Scanner scanner(plainRunner(logging.path()));

    const Scanner::IndexFacts facts = detectedFromTheIndexFile(scanner, repository);

    // True in each row, also where the working file no longer mentions LFS, because the blob in
    // the index still does.
    EXPECT_TRUE(facts.lfs);
    const QStringList runs = logging.takeRuns();
    // The attribute files are found in the index bytes that were passed in, so git is not asked to
    // list them.
    EXPECT_EQ(runs.filter(QStringLiteral("ls-files --stage -z -- :(glob)")).size(), 0) << runs.join('\n').toStdString();
    // Git has to supply the blob only when the working file no longer matches it; the list of runs
    // is printed if the count is wrong.
    EXPECT_EQ(runs.filter(QStringLiteral("cat-file")).size(), GetParam().gitReadsIt ? 1 : 0)
        << runs.join('\n').toStdString();
}

// An emptied file is a case of its own: it exists and can be read, yet it must not be taken for
// the blob's content.
INSTANTIATE_TEST_SUITE_P(WorkingFiles, IndexAttributeFileReads,
    testing::Values(AttributeFileReadCase { "SameAsTheBlob", std::nullopt, false },
        AttributeFileReadCase { "ChangedSince", QByteArray("*.txt text\n"), true },
        AttributeFileReadCase { "Emptied", QByteArray(), true }),
    Orvo::Tests::CaseName());

using Files = QList<std::pair<QString, QByteArray>>;

// The rows follow git's rules of precedence. A .gitattributes file covers its own folder and
// below, and the deeper one wins; info/attributes overrides them, and the global file yields to
// them all. Macros defined in a subfolder's file have no effect, while those in the top or global
// file do. In ChangedInTheWorkingTreeOnly the staged file still says LFS after the working copy is
// emptied, so the answer stays true.
INSTANTIATE_TEST_SUITE_P(Cases, LfsDetection,
    testing::Values(LfsCase { .name = "EmptyIndex", .files = Files {}, .lfs = false },
        LfsCase { .name = "NoAttributes",
            .files = Files { { QStringLiteral("a.bin"), "a" }, { QStringLiteral("b.txt"), "b" } },
            .lfs = false },
        LfsCase { .name = "SomeFiles",
            .files = Files { { QStringLiteral(".gitattributes"), "*.bin filter=lfs diff=lfs merge=lfs -text\n" },
                { QStringLiteral("a.bin"), "a" }, { QStringLiteral("b.txt"), "b" } },
            .lfs = true },
        LfsCase { .name = "AllFiles",
            .files = Files { { QStringLiteral(".gitattributes"), "* filter=lfs\n" }, { QStringLiteral("a.bin"), "a" } },
            .lfs = true },
        LfsCase { .name = "PatternMatchingNoFile",
            .files
            = Files { { QStringLiteral(".gitattributes"), "*.bin filter=lfs\n" }, { QStringLiteral("b.txt"), "b" } },
            .lfs = false },
        LfsCase { .name = "OtherFilterValues",
            .files = Files { { QStringLiteral(".gitattributes"), "*.bin filter=LFS\n*.txt filter=lfsx\n" },
                { QStringLiteral("a.bin"), "a" }, { QStringLiteral("b.txt"), "b" } },
            .lfs = false },
        LfsCase { .name = "NestedFile",
            .files = Files { { QStringLiteral("deep/er/.gitattributes"), "*.dat filter=lfs\n" },
                { QStringLiteral("deep/er/x.dat"), "x" }, { QStringLiteral("x.dat"), "x" } },
            .lfs = true },
        LfsCase { .name = "NestedFileOutsideItsFolder",
            .files = Files { { QStringLiteral("deep/.gitattributes"), "*.dat filter=lfs\n" },
                { QStringLiteral("x.dat"), "x" } },
            .lfs = false },
        LfsCase { .name = "NestedNegation",
            .files = Files { { QStringLiteral(".gitattributes"), "*.bin filter=lfs\n" },
                { QStringLiteral("sub/.gitattributes"), "*.bin -filter\n" }, { QStringLiteral("sub/a.bin"), "a" } },
            .lfs = false },
        LfsCase { .name = "Unspecified",
            .files = Files { { QStringLiteral(".gitattributes"), "*.bin filter=lfs\na.bin !filter\n" },
                { QStringLiteral("a.bin"), "a" } },
            .lfs = false },
        LfsCase { .name = "Macro",
            .files
            = Files { { QStringLiteral(".gitattributes"), "[attr]lfsmacro filter=lfs diff=lfs\n*.bin lfsmacro\n" },
                { QStringLiteral("a.bin"), "a" } },
            .lfs = true },
        LfsCase { .name = "MacroOutsideTheTopFolder",
            .files = Files { { QStringLiteral("sub/.gitattributes"), "[attr]big filter=lfs\n*.bin big\n" },
                { QStringLiteral("sub/a.bin"), "a" } },
            .lfs = false },
        LfsCase { .name = "MacroUnset",
            .files = Files { { QStringLiteral(".gitattributes"),
                                 "[attr]lfsmacro filter=lfs\n*.bin lfsmacro\na.bin -lfsmacro\n" },
                { QStringLiteral("a.bin"), "a" } },
            .lfs = false },
        LfsCase { .name = "OnlyInTheWorkingTree",
            .files
            = Files { { QStringLiteral(".gitattributes!"), "* filter=lfs\n" }, { QStringLiteral("a.bin"), "a" } },
            .lfs = false },
        LfsCase { .name = "ChangedInTheWorkingTreeOnly",
            .files = Files { { QStringLiteral(".gitattributes"), "* filter=lfs\n" },
                { QStringLiteral(".gitattributes!"), "" }, { QStringLiteral("a.bin"), "a" } },
            .lfs = true },
        LfsCase { .name = "InfoAttributes",
            .files = Files { { QStringLiteral("a.bin"), "a" } },
            .infoAttributes = "*.bin filter=lfs\n",
            .lfs = true },
        LfsCase { .name = "InfoAttributesUnsetting",
            .files
            = Files { { QStringLiteral(".gitattributes"), "*.bin filter=lfs\n" }, { QStringLiteral("a.bin"), "a" } },
            .infoAttributes = "*.bin -filter\n",
            .lfs = false },
        LfsCase { .name = "GlobalFile",
            .files = Files { { QStringLiteral("a.bin"), "a" } },
            .globalAttributes = "*.bin filter=lfs\n",
            .lfs = true },
        LfsCase { .name = "GlobalMacroUsedInTheIndex",
            .files = Files { { QStringLiteral(".gitattributes"), "*.bin big\n" }, { QStringLiteral("a.bin"), "a" } },
            .globalAttributes = "[attr]big filter=lfs\n",
            .lfs = true },
        LfsCase { .name = "GlobalFileByConfiguration",
            .files = Files { { QStringLiteral("a.bin"), "a" } },
            .globalAttributes = "*.bin filter=lfs\n",
            .globalByConfiguration = true,
            .lfs = true },
        LfsCase { .name = "GlobalFileUnsetByTheIndex",
            .files
            = Files { { QStringLiteral(".gitattributes"), "*.bin -filter\n" }, { QStringLiteral("a.bin"), "a" } },
            .globalAttributes = "*.bin filter=lfs\n",
            .lfs = false }),
    [](const testing::TestParamInfo<LfsCase>& info) { return std::string(info.param.name); });

TEST(RepositoryLimitationScanner, LfsDetectionRepeatsOnlyWhenItsInputsChange)
{
    TestRepository repository;
    QTemporaryDir outside;
    const QString global = outside.filePath(QStringLiteral("attributes"));
    // The setting names a file that does not exist yet, so its later creation is a change outside
    // both the index and the configuration.
    repository.git({ QStringLiteral("config"), QStringLiteral("core.attributesfile"), global });
    repository.commitFile(QStringLiteral("a.bin"), "a", QStringLiteral("first"));
    LoggingGit git;
    Scanner scanner(plainRunner(git.path()));

    // Whether a detection ran: it lists index entries at least once.
    const auto detections = [&] {
        // One detection may list entries more than once, so the count is capped at 1. Clearing the
        // log makes the next call report only what happened after this one.
        const int count = git.count(QStringLiteral("ls-files"));
        git.clear();
        return std::min(count, 1);
    };
    EXPECT_FALSE(scan(scanner, repository).second);
    EXPECT_EQ(detections(), 1);
    EXPECT_FALSE(scan(scanner, repository).second);
    // The same index, attributes and configuration give the same answer, so the scanner repeats it
    // without listing anything.
    EXPECT_EQ(detections(), 0);

    // The global attributes file is outside the index: changing it repeats the detection.
    QFile file(global);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("*.bin filter=lfs\n");
    file.close();
    // The index has not changed at all, so a result remembered by the index fingerprint alone
    // would still be false here.
    EXPECT_TRUE(scan(scanner, repository).second);
    EXPECT_EQ(detections(), 1);

    // So does a change of the index itself, and of "info/attributes".
    repository.write(QStringLiteral(".git/info/attributes"), "*.bin -filter\n");
    EXPECT_FALSE(scan(scanner, repository).second);
    EXPECT_EQ(detections(), 1);
    repository.commitFile(QStringLiteral("b.txt"), "b", QStringLiteral("second"));
    EXPECT_FALSE(scan(scanner, repository).second);
    // The answer is false as before, so only the count can show that the changed index was looked
    // at anew.
    EXPECT_EQ(detections(), 1);
}

TEST(RepositoryLimitationScanner, FailingIndexListingFailsTheScan)
{
    // An empty folder without a .git, so git's listing fails when the scanner asks for it.
    QTemporaryDir notARepository;
    Scanner scanner(plainRunner());
    // The configuration is empty and thus names no partial clone, for which the search would be
    // left out. The failure must surface as an exception: an empty result would read as a
    // repository without limitations.
    EXPECT_THROW(scanner.scan(notARepository.path(), notARepository.filePath(QStringLiteral(".git")),
                     notARepository.filePath(QStringLiteral(".git")), IndexFingerprint::absent(), GitConfiguration(),
                     false, CancellationToken()),
        GitCommandException);
}

} // namespace
