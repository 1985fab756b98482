/*
 * Runs RequestWriteStateReader and checks which parts of a planned snapshot it reads afresh for a
 * request and which it hands back as planned. The usual path is to plan with plannedOn, change the
 * repository behind the plan's back, read the state for the request, and compare it with the plan
 * or pass it to WriteNeeds::refusal. The change has to come after the plan, or both sides would
 * agree and the test would prove nothing. Identities and the index fingerprint can also come from
 * a shared KnownGitFacts; two tests pin down when its contents are reused and when they are read
 * again.
 */
#include "Infrastructure/Git/WriteGate/RequestWriteStateReader.h"
#include "Support/Edited.h"

#include "Infrastructure/Git/Status/KnownGitFacts.h"
#include "Infrastructure/Git/Status/RepositorySnapshotReader.h"
#include "Support/Files.h"
#include "Support/LoggingGit.h"

#include "Domain/Presentation/Text/WriteOutcomeText.h"
#include "Domain/Writes/WriteNeeds.h"
#include "Support/GitRunners.h"
#include "Support/RealWriteStateReader.h"
#include "Support/RoutedWrites.h"
#include "Support/ScopedEnvironment.h"
#include "Support/SnapshotReads.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using Orvo::Tests::plannedOn;
using Orvo::Tests::TestRepository;

namespace {

RequestWriteStateReader makeReader()
{
    // The reader is given no KnownGitFacts, so nothing another reader learnt is handed to the
    // tests that use it.
    return RequestWriteStateReader(Orvo::Tests::realWriteStateReader());
}

TEST(RequestWriteStateReaderTest, ADiscardReadsAFreshStatusAndOtherWritesKeepThePlannedRows)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    // The plan is taken while the working tree is clean and the edit comes after it, so only a
    // read that asks for the status again can list a.txt.
    const auto expected = plannedOn(repository);
    ASSERT_TRUE(expected->files.isEmpty());
    repository.write("a.txt", "2\n");

    const RepositorySnapshot discard = makeReader().read(DiscardRequest { .common = { .expected = expected } }, {});
    ASSERT_EQ(discard.files.size(), 1);
    EXPECT_EQ(discard.files.first().path, GitPath(QByteArray("a.txt")));

    // The edit is still on disk, so an empty list here means that the rows came from the plan and
    // not from a new status.
    const RepositorySnapshot stage = makeReader().read(StageRequest { .common = { .expected = expected } }, {});
    EXPECT_TRUE(stage.files.isEmpty());
    EXPECT_EQ(stage.author, expected->author);
}

TEST(RequestWriteStateReaderTest, ACommitPlannedBeforeUserNameChangedIsRefusedWithTheIdentitySentence)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    // The names come from the configuration, as on a user's machine.
    Orvo::Tests::ScopedEnvironment environment;
    // Git prefers these variables to user.name. Left set, they would hide the configuration change
    // below and the identity would never differ from the plan.
    environment.unset("GIT_AUTHOR_NAME");
    environment.unset("GIT_COMMITTER_NAME");
    repository.write("a.txt", "2\n");
    repository.git({ "add", "a.txt" });
    repository.git({ "config", "user.name", "Planner" });
    const auto expected = plannedOn(repository);
    const GitWriteRequest commit
        = CommitRequest { .common = { .expected = expected }, .message = QStringLiteral("Change") };
    // With the configuration untouched the commit is let through. Without this check, the refusal
    // below could come from something other than the name.
    EXPECT_EQ(WriteNeeds::refusal(commit, makeReader().read(commit, {})), std::nullopt);

    repository.git({ "config", "user.name", "Someone Else" });
    const RepositorySnapshot current = makeReader().read(commit, {});
    ASSERT_TRUE(current.author);
    EXPECT_EQ(current.author->name, QStringLiteral("Someone Else"));
    EXPECT_EQ(WriteNeeds::refusal(commit, current), WriteOutcomeText::identityChanged());
}

// Once a read learnt git's identities for the identity keys the configuration holds, one read of those keys stands in
// for git's "var" runs; a key changed outside is git's answer again, in the commit's state and in the next snapshot.
TEST(RequestWriteStateReaderTest, LearntIdentitiesStandInForGitsOnlyWhileTheIdentityKeysStayTheSame)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    Orvo::Tests::ScopedEnvironment environment;
    // As with the names above, a set variable would win over user.email, and the change to the
    // second address would not show.
    environment.unset("GIT_AUTHOR_EMAIL");
    environment.unset("GIT_COMMITTER_EMAIL");
    repository.git({ "config", "user.email", "first@example.com" });
    const Orvo::Tests::LoggingGit logging;
    const auto runner = Orvo::Tests::processRunner(logging.executable());
    // Both readers get this one object. That is how an identity learnt by the snapshot read
    // reaches the write state reader, and how the reverse works at the end of the test.
    const auto facts = std::make_shared<KnownGitFacts>();
    RepositorySnapshotReader snapshots(runner, facts);
    // This read has to come first: it is the one that fills the facts with the identities and the
    // keys they belong to.
    const auto expected = std::make_shared<const RepositorySnapshot>(snapshots.read(repository.root(), {}));
    ASSERT_TRUE(expected->author && expected->committer);
    EXPECT_EQ(expected->committer->email, QStringLiteral("first@example.com"));
    const PresetGitRunner plain(runner, LocalGitPreset::plain());
    const RequestWriteStateReader reader(
        WriteStateReader(
            HeadReader(PresetGitRunner(runner, LocalGitPreset::fsmonitorOff())), GitIdentityReader(plain), plain),
        facts);
    const GitWriteRequest commit
        = CommitRequest { .common = { .expected = expected }, .message = QStringLiteral("Change") };
    // Drops the runs the snapshot read logged, so that the counts below cover the write state
    // reader alone.
    logging.clear();

    const RepositorySnapshot same = reader.read(commit, {});
    EXPECT_EQ(same.author, expected->author);
    EXPECT_EQ(same.committer, expected->committer);
    EXPECT_EQ(WriteNeeds::refusal(commit, same), std::nullopt);
    const QStringList learnt = logging.takeRuns();
    EXPECT_EQ(learnt.filter(QStringLiteral(" var ")).size(), 0) << learnt.join('\n').toStdString();
    // The single config run is the price of reuse: it reads the identity keys, which are compared
    // with the ones the identities were learnt for.
    EXPECT_EQ(learnt.filter(QStringLiteral(" config ")).size(), 1) << learnt.join('\n').toStdString();

    repository.git({ "config", "user.email", "second@example.com" });
    const RepositorySnapshot changed = reader.read(commit, {});
    ASSERT_TRUE(changed.author && changed.committer);
    EXPECT_EQ(changed.author->email, QStringLiteral("second@example.com"));
    EXPECT_EQ(changed.committer->email, QStringLiteral("second@example.com"));
    EXPECT_EQ(WriteNeeds::refusal(commit, changed), WriteOutcomeText::identityChanged());
    // One "git var" run prints one variable, so author and committer take a run each. Taking the
    // runs also empties the log for the count at the end.
    EXPECT_EQ(logging.takeRuns().filter(QStringLiteral(" var ")).size(), 2);

    // The facts now hold what the write state reader learnt for the second address, so the
    // snapshot reader gets both identities without a "var" run of its own.
    const RepositorySnapshot after = snapshots.read(repository.root(), {});
    EXPECT_EQ(after.author, changed.author);
    EXPECT_EQ(after.committer, changed.committer);
    EXPECT_EQ(logging.takeRuns().filter(QStringLiteral(" var ")).size(), 0);
}

TEST(RequestWriteStateReaderTest, DeletingTheCurrentBranchIsRefusedByTheSecondGate)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    // The repository is on main, the branch to be deleted. The refusal is worked out from the
    // state read for the write and not from the plan alone.
    const GitWriteRequest remove = BranchRequest { .common = { .expected = plannedOn(repository) },
        .branch = BranchOperation { .name = QStringLiteral("main") },
        .action = BranchAction::Delete };
    EXPECT_EQ(WriteNeeds::refusal(remove, makeReader().read(remove, {})),
        QStringLiteral("Switch to another branch before deleting main."));
}

TEST(RequestWriteStateReaderTest, ASnapshotWithoutAGitDirectoryComesBackUnchanged)
{
    // Only the root and the branch are set; the git directory stays empty. The root names a folder
    // that is not a repository, so the answer has to be the planned snapshot itself, equal in
    // every compared field.
    const auto located
        = std::make_shared<const RepositorySnapshot>(Orvo::Tests::edited(RepositorySnapshot(), [&](auto& s) {
              s.root = QStringLiteral("/nowhere");
              s.branch = QStringLiteral("main");
          }));
    EXPECT_EQ(makeReader().read(CommitRequest { .common = { .expected = located } }, {}), *located);
}

// The stamp of the repository's index file as it is now.
IndexFingerprint::Stamp indexStamp(const TestRepository& repository)
{
    struct stat status = {};
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot stand
    // in a function that returns one.
    EXPECT_EQ(::stat(QFile::encodeName(Orvo::Tests::gitFile(repository, "index")).constData(), &status), 0);
    // The values are given by position: device, inode, size, then seconds and nanoseconds of the
    // modification time and of the change time. A new order of the fields in Stamp has to be
    // followed here.
    return IndexFingerprint::Stamp { status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
        status.st_mtim.tv_nsec, status.st_ctim.tv_sec, status.st_ctim.tv_nsec };
}

struct KnownIndexCase {
    const char* name;
    // The stamp the facts hold with their fingerprint, from the index file as it is now.
    std::function<IndexFingerprint::Stamp(IndexFingerprint::Stamp)> stamp;
    // True when the write state should take the made-up fingerprint, false when it should read the
    // index file itself.
    bool reused;
};

// GoogleTest finds this by the type of its argument and prints the case name in failures instead
// of the raw bytes of the struct.
[[maybe_unused]] void PrintTo(const KnownIndexCase& test, std::ostream* out)
{
    *out << test.name;
}

class KnownIndexFingerprint : public testing::TestWithParam<KnownIndexCase> { };

// A fingerprint the reads learnt stands for the index only while its file has the stamp it was learnt with: the
// facts below hold a made-up fingerprint, so the write state shows which one it took.
TEST_P(KnownIndexFingerprint, IsReusedOnlyForTheSameFile)
{
    const TestRepository repository;
    repository.commitFile("a.txt", "1\n", "first");
    const auto expected = plannedOn(repository);
    const auto facts = std::make_shared<KnownGitFacts>();
    // The stamp is taken from the real index and then passed through the case's function, so the
    // facts differ from the file in exactly the field the case changes.
    const IndexFingerprint::Taken known { .fingerprint = QString(64, u'0'),
        .stamp = GetParam().stamp(indexStamp(repository)) };
    facts->rememberIndex(repository.gitDir(), known);

    const RequestWriteStateReader reader(Orvo::Tests::realWriteStateReader(), facts);
    const RequestWriteStateReader::WriteState state
        = reader.readWithIndex(StageRequest { .common = { .expected = expected } }, {});

    const QString actual = IndexFingerprint::read(repository.gitDir(), {});
    EXPECT_EQ(state.state.indexFingerprint, GetParam().reused ? known.fingerprint : actual);
    ASSERT_TRUE(state.index);
    // The index handed back beside the state has to carry the same fingerprint as the state,
    // whichever of the two sources it came from.
    EXPECT_EQ(state.index->fingerprint, state.state.indexFingerprint);
}

INSTANTIATE_TEST_SUITE_P(Cases, KnownIndexFingerprint,
    testing::Values(KnownIndexCase { "SameFile", [](IndexFingerprint::Stamp stamp) { return stamp; }, true },
        KnownIndexCase { "AnotherFile",
            [](IndexFingerprint::Stamp stamp) {
                // Stands for an index replaced by another file, as git does when it renames
                // index.lock over it: the other fields may match while the inode differs.
                ++stamp.inode;
                return stamp;
            },
            false },
        KnownIndexCase { "ChangedInPlace",
            [](IndexFingerprint::Stamp stamp) {
                // Stands for a write into the same file: inode and size stay equal, and one
                // nanosecond of difference in the change time is enough to drop the fingerprint.
                --stamp.changedNanoseconds;
                return stamp;
            },
            false }),
    Orvo::Tests::CaseName());

} // namespace
