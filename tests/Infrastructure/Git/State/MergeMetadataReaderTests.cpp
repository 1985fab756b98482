/*
 * Checks how a merge in progress is read from a git directory: the incoming and original commits,
 * the message, a fingerprint, and a sentence on why the merge cannot be continued, empty when it
 * can. A MERGE_HEAD file alone decides whether there is a merge. ORIG_HEAD and MERGE_AUTOSTASH
 * come from the root refs the caller passes in, while the message and mode are read from files.
 * Some tests let real git stop at a conflict; the others write single state files into an empty
 * folder to reach states that are hard to get from git.
 */
#include "Infrastructure/Git/State/MergeMetadataReader.h"

#include "Domain/Errors/OrvoException.h"
#include "StateTestSupport.h"
#include "Support/CaseNames.h"
#include "Support/ObjectIds.h"
#include "Support/TestRepository.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::RepositoryMerge;
using Orvo::Tests::anotherObjectId;
using Orvo::Tests::sampleObjectId;
using Orvo::Tests::TestRepository;
using Orvo::Tests::writeFile;

namespace {

// Both sentences are spelled out in full, so a change of wording in the reader fails these tests.
const QString mergeAutostashSentence
    = QStringLiteral("This merge uses an autostash. Continue or abort it in your Git tools.");
const QString oneIncomingSentence = QStringLiteral(
    "Only a merge with one incoming commit and a valid original HEAD can be continued in Orvo. Use your Git tools.");

// "main" and "feature" change the same line; "g.txt" is a tracked file neither touches.
void conflictingBranches(const TestRepository& repository)
{
    repository.write("f.txt", "base\n");
    // Gives the autostash test a tracked file to make dirty without standing in the way of the
    // merge itself.
    repository.write("g.txt", "g\n");
    repository.commitAll("base");
    repository.git({ "checkout", "-q", "-b", "feature" });
    repository.commitFile("f.txt", "feature\n", "feature");
    repository.git({ "checkout", "-q", "main" });
    // Both branches now have a commit of their own on top of "base", so the merge cannot
    // fast-forward and must conflict in "f.txt".
    repository.commitFile("f.txt", "main\n", "main");
}

// Throws when there is no merge, so a test fails with a clear text and never dereferences an empty
// optional.
RepositoryMerge readMerge(const QString& gitDirectory, const RootRefs& refs)
{
    const std::optional<RepositoryMerge> merge = MergeMetadataReader::read(gitDirectory, refs, {});
    if (!merge)
        throw std::runtime_error("no merge");
    return *merge;
}

// Everything that goes with a merge is present except a MERGE_HEAD file, which shows that none of
// the rest counts without it.
TEST(MergeMetadataReaderTest, WithoutMergeHeadThereIsNoMerge)
{
    QTemporaryDir git;
    writeFile(git.filePath("ORIG_HEAD"), sampleObjectId.toLatin1());
    writeFile(git.filePath("MERGE_MSG"), "message\n");
    writeFile(git.filePath("MERGE_MODE"), "no-ff");
    QDir(git.path()).mkdir("MERGE_HEAD"); // a folder is no state file
    const RootRefs refs { .values = { { "ORIG_HEAD", sampleObjectId }, { "MERGE_AUTOSTASH", anotherObjectId } } };
    EXPECT_EQ(MergeMetadataReader::read(git.path(), refs, {}), std::nullopt);
}

TEST(MergeMetadataReaderTest, AConflictedMergeCanBeContinued)
{
    TestRepository repository;
    conflictingBranches(repository);
    const QString main = repository.head();
    // The failure is wanted: a conflict makes git stop and leave its merge state behind.
    EXPECT_NE(repository.tryGit({ "merge", "feature" }).exitCode, 0);

    const RootRefs refs = RootRefs::fromFiles(repository.gitDir());
    const RepositoryMerge merge = readMerge(repository.gitDir(), refs);
    EXPECT_EQ(merge.incomingHead, repository.git({ "rev-parse", "feature" }).text());
    EXPECT_EQ(merge.originalHead, main);
    // The message loses its trailing newlines, while the fingerprint below is taken from the
    // file's untrimmed bytes.
    EXPECT_EQ(merge.message, QString::fromUtf8(repository.read(".git/MERGE_MSG")).remove(QRegularExpression("\n+$")));
    EXPECT_TRUE(merge.message->startsWith("Merge branch 'feature'"));
    EXPECT_EQ(merge.limitation, QString());

    // The fingerprint covers each entry as: presence byte, value, byte 0.
    QByteArray stream;
    // A missing file adds the bytes 00 00 and an empty one 01 00, so the two states hash
    // differently although neither has content.
    const auto file = [&](const char* name) {
        const QString path = repository.path(QStringLiteral(".git/") + name);
        stream += QFileInfo::exists(path) ? "\x01" + repository.read(QStringLiteral(".git/") + name) : QByteArray(1, 0);
        stream += '\0';
    };
    file("MERGE_HEAD");
    // ORIG_HEAD is taken from the root refs, so the id goes in without the newline its file would
    // have. The order of the entries is part of the hash.
    stream += "\x01" + main.toUtf8() + '\0';
    file("MERGE_MSG");
    file("MERGE_MODE");
    // The last entry is the autostash, which is missing here: presence byte 0, then the closing 0.
    stream += QByteArray(2, '\0');
    EXPECT_EQ(merge.fingerprint, Orvo::Tests::sha256Text(stream));
    EXPECT_EQ(readMerge(repository.gitDir(), refs), merge);
}

TEST(MergeMetadataReaderTest, AMergeWithAnAutostashIsLeftToGit)
{
    TestRepository repository;
    conflictingBranches(repository);
    // Without a local change git would have nothing to stash, and no MERGE_AUTOSTASH would be
    // left.
    repository.write("g.txt", "dirty\n");
    EXPECT_NE(repository.tryGit({ "merge", "--autostash", "feature" }).exitCode, 0);
    ASSERT_TRUE(QFileInfo::exists(repository.path(".git/MERGE_AUTOSTASH")));

    const RepositoryMerge merge = readMerge(repository.gitDir(), RootRefs::fromFiles(repository.gitDir()));
    EXPECT_EQ(merge.incomingHead, repository.git({ "rev-parse", "feature" }).text());
    EXPECT_EQ(merge.limitation, mergeAutostashSentence);
}

// One hand-made state and what must be read from it. Without a value, origHeadFile writes no file
// at all; an empty limitation means that the merge can be continued.
struct StateCase {
    const char* name;
    QByteArray mergeHead;
    std::optional<QByteArray> origHeadFile;
    QMap<QString, QString> rootRefs;
    std::optional<QString> incoming;
    std::optional<QString> original;
    QString limitation;
};

// GoogleTest finds this function by its name and uses it to describe a failing case.
[[maybe_unused]] void PrintTo(const StateCase& test, std::ostream* out)
{
    *out << test.name << ": MERGE_HEAD " << testing::PrintToString(test.mergeHead);
}

class MergeMetadataStates : public testing::TestWithParam<StateCase> { };

TEST_P(MergeMetadataStates, HeadsAndLimitation)
{
    const StateCase& test = GetParam();
    QTemporaryDir git;
    writeFile(git.filePath("MERGE_HEAD"), test.mergeHead);
    if (test.origHeadFile)
        writeFile(git.filePath("ORIG_HEAD"), *test.origHeadFile);
    const RepositoryMerge merge = readMerge(git.path(), RootRefs { .values = test.rootRefs });
    EXPECT_EQ(merge.incomingHead, test.incoming);
    EXPECT_EQ(merge.originalHead, test.original);
    // No MERGE_MSG file gives an empty message, not a missing one: an empty optional would not
    // compare equal to a string.
    EXPECT_EQ(merge.message, QString());
    EXPECT_EQ(merge.limitation, test.limitation);
}

// Two incoming ids yield no incoming head at all, not the first of them, and an abbreviated id
// such as "0123456" is refused. When the heads are invalid and there is an autostash too, the
// sentence about the heads wins.
INSTANTIATE_TEST_SUITE_P(Cases, MergeMetadataStates,
    testing::Values(StateCase { "OneIncoming", sampleObjectId.toLatin1() + "\n", std::nullopt,
                        { { "ORIG_HEAD", anotherObjectId } }, sampleObjectId, anotherObjectId, QString() },
        StateCase { "CrLfLineEnd", sampleObjectId.toLatin1() + "\r\n", std::nullopt,
            { { "ORIG_HEAD", anotherObjectId } }, sampleObjectId, anotherObjectId, QString() },
        StateCase { "TwoIncoming", (sampleObjectId + "\n" + anotherObjectId + "\n").toLatin1(), std::nullopt,
            { { "ORIG_HEAD", anotherObjectId } }, std::nullopt, anotherObjectId, oneIncomingSentence },
        StateCase { "NoOriginalHead", sampleObjectId.toLatin1(), std::nullopt, {}, sampleObjectId, std::nullopt,
            oneIncomingSentence },
        // An oversized ORIG_HEAD file is an empty root ref; its file is then not read.
        StateCase { "OversizedOriginalHead", sampleObjectId.toLatin1(), QByteArray(1025, 'a'),
            { { "ORIG_HEAD", QString() } }, sampleObjectId, std::nullopt, oneIncomingSentence },
        // A file that the root refs do not hold still counts (a root ref read through git).
        StateCase { "OriginalHeadOnlyAsFile", sampleObjectId.toLatin1(), anotherObjectId.toLatin1() + "\n", {},
            sampleObjectId, anotherObjectId, QString() },
        StateCase { "AutostashWithValidHeads", sampleObjectId.toLatin1(), std::nullopt,
            { { "ORIG_HEAD", anotherObjectId }, { "MERGE_AUTOSTASH", sampleObjectId } }, sampleObjectId,
            anotherObjectId, mergeAutostashSentence },
        StateCase { "AutostashWithInvalidHeads", "zz\n", std::nullopt,
            { { "ORIG_HEAD", anotherObjectId }, { "MERGE_AUTOSTASH", sampleObjectId } }, std::nullopt, anotherObjectId,
            oneIncomingSentence },
        StateCase { "AbbreviatedIncoming", "0123456\n", std::nullopt, { { "ORIG_HEAD", anotherObjectId } },
            std::nullopt, anotherObjectId, oneIncomingSentence }),
    Orvo::Tests::CaseName());

TEST(MergeMetadataReaderTest, FingerprintFollowsEveryEntry)
{
    QTemporaryDir git;
    writeFile(git.filePath("MERGE_HEAD"), sampleObjectId.toLatin1() + "\n");
    writeFile(git.filePath("MERGE_MSG"), "Merge\n\n");
    const RootRefs refs { .values = { { "ORIG_HEAD", anotherObjectId } } };
    const RepositoryMerge before = readMerge(git.path(), refs);
    EXPECT_EQ(before.message, QStringLiteral("Merge"));
    EXPECT_EQ(readMerge(git.path(), refs).fingerprint, before.fingerprint);

    writeFile(git.filePath("MERGE_MODE"), "");
    const QString withMode = *readMerge(git.path(), refs).fingerprint;
    EXPECT_NE(withMode, before.fingerprint); // present though empty
    writeFile(git.filePath("MERGE_MODE"), "no-ff");
    EXPECT_NE(readMerge(git.path(), refs).fingerprint, withMode);
    // The new point of comparison, so that the next two checks each differ from it by one entry
    // only.
    const QString withNoFf = *readMerge(git.path(), refs).fingerprint;
    // An autostash ref with an empty value still counts as present, so its entry becomes 01 00
    // instead of 00 00.
    EXPECT_NE(
        readMerge(git.path(), RootRefs { .values = { { "ORIG_HEAD", anotherObjectId }, { "MERGE_AUTOSTASH", "" } } })
            .fingerprint,
        withNoFf);
    // The trimmed message is still "Merge"; one more newline in the file is enough to change the
    // hash.
    writeFile(git.filePath("MERGE_MSG"), "Merge\n\n\n");
    EXPECT_NE(readMerge(git.path(), refs).fingerprint, withNoFf); // every byte of the file counts
}

TEST(MergeMetadataReaderTest, AnUnreadableStateFileFails)
{
    QTemporaryDir git;
    writeFile(git.filePath("MERGE_HEAD"), sampleObjectId.toLatin1());
    // A named pipe exists but is no regular file, so it is neither missing nor readable. Unlike
    // permission bits, this also works when the tests run as root.
    ASSERT_EQ(::mkfifo(QFile::encodeName(git.filePath("MERGE_MSG")).constData(), 0600), 0);
    EXPECT_THROW(MergeMetadataReader::read(git.path(), RootRefs {}, {}), Orvo::Domain::IOException);
    Orvo::Domain::CancellationSource cancelled;
    cancelled.cancel();
    // Without the pipe the state can be read again, so the next exception can only come from the
    // token.
    QFile::remove(git.filePath("MERGE_MSG"));
    EXPECT_THROW(MergeMetadataReader::read(git.path(), RootRefs {}, cancelled.token()),
        Orvo::Domain::OperationCanceledException);
    EXPECT_THROW(MergeMetadataReader::read(QString(), RootRefs {}, {}), Orvo::Domain::ArgumentException);
}

} // namespace
