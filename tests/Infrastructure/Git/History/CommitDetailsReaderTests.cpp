/*
 * Runs CommitDetailsReader against real repositories built by git in each test and checks the
 * CommitDetails it returns: commit fields, parents, changed files, the notice for long lists and
 * the signature check. Tests build history through TestRepository and read it back by object ID,
 * mostly through the commitDetails helper. That helper builds a new reader for each read, so a
 * test can change the repository's configuration between two reads and compare the results. The
 * signature tests also need ssh-keygen, and git must be able to sign with SSH keys.
 */
#include "Infrastructure/Git/History/CommitDetailsReader.h"

#include "Domain/Errors/OrvoException.h"
#include "Domain/Presentation/Text/CommitText.h"
#include "Support/GitRunners.h"
#include "Support/TestRepository.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Orvo::Infrastructure;
using Orvo::Domain::CancellationToken;
using Orvo::Domain::CommitDetails;
using Orvo::Domain::GitPath;
using Orvo::Domain::SignatureCheck;
using Orvo::Tests::TestRepository;

namespace {

// The executable can be replaced so that a test can hand in one that cannot be started.
CommitDetailsReader commitDetailsReader(std::shared_ptr<GitExecutable> executable = std::make_shared<GitExecutable>())
{
    return CommitDetailsReader(
        PresetGitRunner(Orvo::Tests::processRunner(std::move(executable)), LocalGitPreset::fsmonitorOff()));
}

CommitDetails commitDetails(const TestRepository& repository, const QString& id)
{
    return commitDetailsReader().readCommit(repository.root(), id, CancellationToken::none());
}

} // namespace

TEST(CommitDetailsReaderTest, RootCommitComparesWithTheEmptyTree)
{
    TestRepository repository;
    // The text passed in has no final newline but the message checked below does: git commit ends
    // the message with one when it cleans it up.
    const QString id = repository.commitFile("a.txt", "one\n", "Root\n\nThe body.");
    const CommitDetails details = commitDetails(repository, id);
    EXPECT_EQ(details.commit.id, id);
    EXPECT_TRUE(details.parents().isEmpty());
    EXPECT_FALSE(details.isShallowBoundary);
    EXPECT_EQ(details.commit.subject, "Root");
    EXPECT_EQ(details.message, "Root\n\nThe body.\n");
    EXPECT_EQ(details.commit.author, "Test Author");
    ASSERT_EQ(details.files.size(), 1);
    // With no parent to compare with, a file in the root commit counts as added.
    EXPECT_EQ(details.files[0].status, "A");
    EXPECT_EQ(details.files[0].path, GitPath(QByteArray("a.txt")));
    EXPECT_TRUE(details.fileNotice.isEmpty());
    EXPECT_EQ(details.signature.check, SignatureCheck::None);
}

TEST(CommitDetailsReaderTest, RenameIsOneEntryWithBothPaths)
{
    TestRepository repository;
    repository.commitFile("old.txt", "line one\nline two\nline three\n", "Add");
    repository.git({ "mv", "old.txt", "new.txt" });
    const QString id = repository.commitAll("Move");
    const CommitDetails details = commitDetails(repository, id);
    ASSERT_EQ(details.files.size(), 1);
    // Git writes a rename as R followed by a similarity score, such as R100 for identical content,
    // so only the letter is compared.
    EXPECT_TRUE(details.files[0].status.startsWith(u'R')) << details.files[0].status.toStdString();
    EXPECT_EQ(details.files[0].path, GitPath(QByteArray("new.txt")));
    EXPECT_EQ(details.files[0].originalPath, GitPath(QByteArray("old.txt")));

    // The extra option turns rename detection off for the same commit, so the single entry splits
    // into an added new.txt and a deleted old.txt.
    const QList<Orvo::Domain::FileDiffMetadata> plain
        = commitDetailsReader().files(repository.root(), details, { "--no-renames" }, CancellationToken::none());
    ASSERT_EQ(plain.size(), 2);
    // The order follows the paths: new.txt sorts before old.txt, so the addition comes first.
    EXPECT_EQ(plain[0].status, "A");
    EXPECT_EQ(plain[1].status, "D");
}

TEST(CommitDetailsReaderTest, MergeListsWhatChangedAgainstItsFirstParent)
{
    TestRepository repository;
    repository.commitFile("base.txt", "base\n", "Base");
    repository.git({ "switch", "-c", "side" });
    repository.commitFile("side.txt", "side\n", "Side");
    // This relies on the test repository's first branch being called main.
    repository.git({ "switch", "main" });
    repository.commitFile("main.txt", "main\n", "Main");
    repository.git({ "merge", "--no-ff", "-m", "Merge side", "side" });
    const CommitDetails details = commitDetails(repository, repository.head());
    EXPECT_EQ(details.parents().size(), 2);
    // Compared with the first parent, the tip of main, only side.txt is new. A comparison with the
    // second parent would list main.txt instead.
    ASSERT_EQ(details.files.size(), 1);
    EXPECT_EQ(details.files[0].path, GitPath(QByteArray("side.txt")));
}

TEST(CommitDetailsReaderTest, ListStopsAtTenThousandFilesWithTheNotice)
{
    TestRepository repository;
    // All entries share this one blob, and they go straight into the index, so ten thousand files
    // need not be written to disk.
    const QString blob = repository.git({ "hash-object", "-w", "--stdin" }, "same\n").text();
    QByteArray entries;
    // One entry more than the limit: f/0 to f/10000 makes 10001 files, of which 10000 are expected
    // back.
    for (int at = 0; at < 10001; ++at)
        entries += "100644 blob " + blob.toLatin1() + "\tf/" + QByteArray::number(at) + "\n";
    repository.git({ "update-index", "--index-info" }, entries);
    // The commit takes the index as it stands. Staging the working tree first would record the
    // files as deleted, because they were never written there.
    repository.git({ "commit", "-q", "-m", "Many" });
    const CommitDetails details = commitDetails(repository, repository.head());
    EXPECT_EQ(details.files.size(), 10000);
    // The literal fixes the wording, and the next check ties it to the shared text, so changing
    // either one alone fails here.
    EXPECT_EQ(details.fileNotice, "Showing up to 10,000 changed files. This commit may contain more files.");
    EXPECT_EQ(details.fileNotice, Orvo::Domain::CommitText::filesLimited());
}

TEST(CommitDetailsReaderTest, ShallowBoundaryIsMarked)
{
    TestRepository source;
    source.commitFile("a.txt", "1\n", "First");
    source.commitFile("a.txt", "2\n", "Second");
    QTemporaryDir folder;
    const QString clone = folder.filePath("clone");
    TestRepository::runGit(folder.path(), { "clone", "-q", "--depth", "1", "file://" + source.root(), clone });
    const CommitDetails details = commitDetailsReader().readCommit(clone, source.head(), CancellationToken::none());
    // Second does have a parent, but the clone stops before it. The flag is what tells this commit
    // from a real root commit.
    EXPECT_TRUE(details.parents().isEmpty());
    EXPECT_TRUE(details.isShallowBoundary);
    ASSERT_EQ(details.files.size(), 1);
    // Second only modified a.txt, yet it is listed as added because the parent's tree is not in
    // the clone.
    EXPECT_EQ(details.files[0].status, "A");
}

TEST(CommitDetailsReaderTest, SignatureStatus)
{
    TestRepository repository;
    const QString key = repository.path(".key");
    // Signing depends on this key pair, so the test stops here if ssh-keygen is absent or fails.
    ASSERT_EQ(QProcess::execute("ssh-keygen", { "-q", "-t", "ed25519", "-N", "", "-C", "test", "-f", key }), 0);
    repository.git({ "config", "gpg.format", "ssh" });
    repository.git({ "config", "user.signingkey", key + ".pub" });
    repository.write("a.txt", "a\n");
    repository.git({ "add", "a.txt" });
    repository.git({ "commit", "-q", "-S", "-m", "Signed" });
    const QString signedId = repository.head();
    const QString unsignedId = repository.commitFile("b.txt", "b\n", "Unsigned");

    EXPECT_EQ(commitDetails(repository, unsignedId).signature.check, SignatureCheck::None);
    // The commit carries a signature, but without an allowed signers file git cannot tie the SSH
    // key to a signer. This is reported apart from having no signature.
    EXPECT_EQ(commitDetails(repository, signedId).signature.check, SignatureCheck::NoAllowedSigners);

    const QByteArray publicKey = repository.read(".key.pub").trimmed();
    // A line of the allowed signers file holds the principal and then the public key. The
    // principal is what comes back as the signer.
    repository.write(".signers", "committer@example.com " + publicKey + "\n");
    repository.git({ "config", "gpg.ssh.allowedSignersFile", repository.path(".signers") });
    const CommitDetails details = commitDetails(repository, signedId);
    // The commit is the same one as before; only the configuration changed, and with it the
    // result.
    EXPECT_EQ(details.signature.check, SignatureCheck::Good);
    EXPECT_EQ(details.signature.signer, "committer@example.com");
}

TEST(CommitDetailsReaderTest, SignatureCheckThatNeverAnswersIsLeftUnfinished)
{
    TestRepository repository;
    const QString key = repository.path(".key");
    ASSERT_EQ(QProcess::execute("ssh-keygen", { "-q", "-t", "ed25519", "-N", "", "-C", "test", "-f", key }), 0);
    repository.git({ "config", "gpg.format", "ssh" });
    repository.git({ "config", "user.signingkey", key + ".pub" });
    repository.write("a.txt", "a\n");
    // Adding a.txt by name keeps the key files, which lie under the same repository path, out of
    // the commit. The file count at the end relies on that.
    repository.git({ "add", "a.txt" });
    repository.git({ "commit", "-q", "-S", "-m", "Signed" });
    repository.git({ "config", "gpg.ssh.allowedSignersFile", repository.path(".signers") });
    repository.write(".signers", "committer@example.com " + repository.read(".key.pub").trimmed() + "\n");
    // The verifier hangs; the read gives up on it and comes back without the check.
    repository.git({ "config", "gpg.ssh.program",
        Orvo::Tests::makeExecutable(repository.path(".bin/hang"), "#!/bin/sh\nexec sleep 600\n") });
    // The limit of 1500 milliseconds is far below the 600 seconds the script sleeps, so the read
    // returns early only if it stops waiting for the verifier. Because the script uses exec, sleep
    // replaces the shell and no child process is left behind when that one process is ended.
    const CommitDetails details = CommitDetailsReader(
        PresetGitRunner(Orvo::Tests::processRunner(), LocalGitPreset::fsmonitorOff()), std::chrono::milliseconds(1500))
                                      .readCommit(repository.root(), repository.head(), CancellationToken::none());
    EXPECT_EQ(details.commit.subject, "Signed");
    // Running out of time affects the signature alone: the subject and the file list are still
    // filled in.
    EXPECT_EQ(details.signature.check, SignatureCheck::NotFinished);
    EXPECT_TRUE(details.signature.signer.isEmpty());
    EXPECT_EQ(details.files.size(), 1);
}

TEST(CommitDetailsReaderTest, InvalidIdIsRefusedBeforeGitRuns)
{
    TestRepository repository;
    // Git cannot be started from this path, so getting the FormatException shows that the ID was
    // checked first.
    const auto missing = std::make_shared<GitExecutable>(QStringLiteral("/nonexistent/git"));
    // Letters outside hexadecimal, no text at all, and hexadecimal letters broken by a space.
    for (const char* id : { "xyz", "", "abc def" }) {
        try {
            commitDetailsReader(missing).readCommit(
                repository.root(), QString::fromLatin1(id), CancellationToken::none());
            // Reached only when readCommit returns without throwing. Another type of exception
            // passes the catch below and fails the test as well.
            ADD_FAILURE() << id;
        } catch (const Orvo::Domain::FormatException& error) {
            EXPECT_EQ(error.message(), "Invalid object ID.");
        }
    }
}
