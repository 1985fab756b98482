// Local tags created and deleted through the router on real repositories: every refusal is made before git runs
// and changes no tag, and every other outcome is the one that resolving the tag again proves.

#include "TagRepositories.h"

#include "Support/CancelOnMarker.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Orvo::Infrastructure;
using namespace Orvo::Domain;
using namespace Orvo::Tests;

namespace {

// base: a.txt; second: b.txt. On main.
TestRepository twoCommits()
{
    // The order of the commits matters to the tests: HEAD is "second" and HEAD~1 is "base", so a
    // tag put on the wrong one of the two shows.
    TestRepository repository;
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("base"));
    repository.commitFile(QStringLiteral("b.txt"), "b\n", QStringLiteral("second"));
    return repository;
}

// The message of an annotated tag, as git stored it.
QByteArray storedMessage(const TestRepository& repository, const QString& name)
{
    // cat-file prints the tag object raw: its header lines, one blank line, then the message. The
    // tag has to be annotated; a lightweight one names a commit and git refuses to show it as a
    // tag.
    const QByteArray object = repository.git({ "cat-file", "tag", "refs/tags/" + name }).standardOutput;
    // The first "\n\n" ends the header, and + 2 steps over both newlines. In "...tagger
    // line\n\nTwo\n" that leaves "Two\n". Blank lines inside the message stay, because the search
    // stops at the first match.
    return object.mid(object.indexOf("\n\n") + 2);
}

// Streamed into the assertions, so that a failing case shows the whole result and not just the
// outcome that differed.
std::string described(const GitWriteResult& result)
{
    return result.toString().toStdString();
}

// One tag creation that must succeed: what is asked for, and what the repository must hold
// afterwards.
struct CreationCase {
    std::string name;
    // The name as the user typed it, blanks included; createdName is what must be left of it.
    QString requestedName;
    // The revision tagged.
    QString commit;
    // Both no value and a message of nothing but whitespace ask for a lightweight tag.
    std::optional<QString> message;
    // The name the ref and the result's sentence must carry, for example "v2.0" when "  v2.0 " was
    // requested.
    QString createdName;
    // The message git stored; none for a lightweight tag.
    std::optional<QByteArray> stored;
};

// googletest finds this by argument-dependent lookup and prints the case by its name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const CreationCase& test, std::ostream* out)
{
    *out << test.name;
}

// The fixture holds no state: the test body builds a new repository for the case it is given, so
// cases cannot affect one another.
class TagCreation : public testing::TestWithParam<CreationCase> { };

// Sends the request through execute, then reads the tag back with separate git commands, so the
// result's claim is compared with the repository itself.
TEST_P(TagCreation, CreatesTheTagAtTheCommitAndProvesIt)
{
    const CreationCase& test = GetParam();
    const TestRepository repository = twoCommits();
    // Turns a revision such as HEAD~1 into the full object name, which the request carries and
    // whose first seven digits the sentence must show.
    const QString commit = repository.git({ "rev-parse", test.commit }).text();

    const GitWriteResult result = execute(tagOf(repository, test.requestedName, commit, test.message));

    // ASSERT rather than EXPECT: the reads below need the tag to exist, so there is no point in
    // going on without it.
    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << described(result);
    EXPECT_EQ(result.message, "Tag " + test.createdName + " created at " + commit.left(7) + ".");
    EXPECT_EQ(result.details, QString());
    EXPECT_EQ(taggedCommit(repository, test.createdName), commit);
    // taggedCommit follows an annotated tag through to its commit, so it cannot tell the two kinds
    // apart. cat-file -t does not follow: it answers "tag" for an annotated tag and "commit" for a
    // lightweight one.
    const QString type = repository.git({ "cat-file", "-t", "refs/tags/" + test.createdName }).text();
    if (test.stored) {
        EXPECT_EQ(type, "tag");
        EXPECT_EQ(storedMessage(repository, test.createdName), *test.stored);
    } else {
        EXPECT_EQ(type, "commit");
    }
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// The stored bytes pin down how a message is passed on. "Release\r\n\r\nNotes" becomes
// "Release\n\nNotes\n": line ends are turned into "\n" and a missing last one is added. "
// Release\n# stays\n\n" comes back unchanged, although git's default clean-up of tag messages
// would drop the line starting with # and the blank line at the end.
INSTANTIATE_TEST_SUITE_P(Tags, TagCreation,
    testing::Values(CreationCase { "Lightweight", "v1", "HEAD", std::nullopt, "v1", std::nullopt },
        CreationCase { "BlankMessageMakesALightweightTag", "v1", "HEAD", " \r\n\t", "v1", std::nullopt },
        CreationCase { "AnnotatedWithCarriageReturnLineFeeds", "v1", "HEAD~1", "Release\r\n\r\nNotes", "v1",
            QByteArray("Release\n\nNotes\n") },
        CreationCase { "AnnotatedMessageHandedOverUntrimmed", "v1", "HEAD", "  Release\n# stays\n\n", "v1",
            QByteArray("  Release\n# stays\n\n") },
        CreationCase { "NameTrimmed", "  v2.0 ", "HEAD", "Two", "v2.0", QByteArray("Two\n") }),
    CaseName {});

// The tag stays the user's: a second request for the same name, or one for a commit that is gone, changes nothing.
struct TagRefusalCase {
    std::string name;
    // The name as typed; " taken " must be recognised as the existing tag "taken".
    QString tagName;
    // Whether the tagged commit is one the repository does not hold.
    bool missingCommit;
    // The whole sentence the user sees, compared word for word.
    QString expected;
};

void PrintTo(const TagRefusalCase& test, std::ostream* out)
{
    *out << test.name;
}

class TagCreationRefusal : public testing::TestWithParam<TagRefusalCase> { };

// "taken" sits on HEAD~1 while the request asks for another commit, and allTags lists object names
// too. A tag that was overwritten would therefore show as clearly as one that was added. The empty
// details go with a refusal that has no git output to pass on.
TEST_P(TagCreationRefusal, RefusesBeforeGitRuns)
{
    const TagRefusalCase& test = GetParam();
    const TestRepository repository = twoCommits();
    repository.git({ "tag", "taken", "HEAD~1" });
    const QString tagsBefore = allTags(repository);
    // A well-formed object name, so the refusal has to come from looking the commit up and not
    // from the shape of the text.
    const QString commit
        = test.missingCommit ? QStringLiteral("0123456789abcdef0123456789abcdef01234567") : repository.head();

    const GitWriteResult result = execute(tagOf(repository, test.tagName, commit, QStringLiteral("Message")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << described(result);
    EXPECT_EQ(result.message, test.expected);
    EXPECT_EQ(result.details, QString());
    EXPECT_EQ(allTags(repository), tagsBefore);
}

// The three malformed names share one sentence. "v1~2" is among them because git reads ~2 after a
// name as "two commits back", and so forbids the character in ref names.
INSTANTIATE_TEST_SUITE_P(Tags, TagCreationRefusal,
    testing::Values(
        TagRefusalCase { "NameTaken", "taken", false, "A tag named taken already exists. Choose another name." },
        TagRefusalCase {
            "NameTakenAfterTrimming", " taken ", false, "A tag named taken already exists. Choose another name." },
        TagRefusalCase {
            "CommitGone", "v1", true, "This commit is no longer available. Refresh the history and choose it again." },
        TagRefusalCase { "DoubleDotInName", "v1..2", false,
            "Enter a valid tag name: no spaces, no '..', not starting with '-' and not ending with '/' or '.lock'." },
        TagRefusalCase { "LockSuffix", "release.lock", false,
            "Enter a valid tag name: no spaces, no '..', not starting with '-' and not ending with '/' or '.lock'." },
        TagRefusalCase { "Tilde", "v1~2", false,
            "Enter a valid tag name: no spaces, no '..', not starting with '-' and not ending with '/' or '.lock'." }),
    CaseName {});

// A repository that signs tags refuses a lightweight one: seen when the request was planned, the router refuses it
// at once; when the configuration changed after the state was read, git's own refusal is worded the same way.
TEST(TagSigning, LightweightTagWhereTagsAreSignedIsRefused)
{
    const TestRepository repository = twoCommits();
    StandInPrograms programs;
    programs.script(QStringLiteral("gpg"), signingStandIn());
    signTagsWith(repository, programs.path(QStringLiteral("gpg")));

    // The message is present but empty here, not absent; it must count as no message, just as an
    // absent one does below.
    const GitWriteResult planned = execute(tagOf(repository, QStringLiteral("v1"), repository.head(), QString()));
    EXPECT_EQ(planned.outcome, GitWriteOutcome::Rejected) << described(planned);
    EXPECT_EQ(planned.message, "Tags are signed in this repository, so a tag needs a message.");
    EXPECT_EQ(planned.details, QString());

    // The order of these three steps makes the case. The state is read while signing is off, so it
    // does not warn the writer; signing is then on when git runs, and git is the one to refuse.
    repository.git({ "config", "tag.gpgSign", "false" });
    const RepositorySnapshot state = fullRead(repository);
    repository.git({ "config", "tag.gpgSign", "true" });
    // Called directly with the outdated state, because through the router its own checks would
    // answer first, as they did above.
    const GitWriteResult result = tagWriter().create(
        TagRequest { .tag = { .name = QStringLiteral("v1"), .commit = repository.head() } }, state, {});
    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << described(result);
    EXPECT_EQ(result.message, "Tags are signed in this repository, so a tag needs a message.");
    // git's own words in the details show that this refusal came from git, unlike the planned one,
    // whose details are empty.
    EXPECT_TRUE(result.details.contains(QStringLiteral("no tag message?"))) << described(result);
    EXPECT_FALSE(tagExists(repository, QStringLiteral("v1")));
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

TEST(TagSigning, SignedTagIsCreatedWithTheSigningProgramsSignature)
{
    const TestRepository repository = twoCommits();
    StandInPrograms programs;
    programs.script(QStringLiteral("gpg"), signingStandIn());
    signTagsWith(repository, programs.path(QStringLiteral("gpg")));

    const GitWriteResult result
        = execute(tagOf(repository, QStringLiteral("v1"), repository.head(), QStringLiteral("Signed release")));

    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << described(result);
    EXPECT_EQ(result.message, "Tag v1 created at " + repository.head().left(7) + ".");
    EXPECT_EQ(taggedCommit(repository, QStringLiteral("v1")), repository.head());
    // git appends the signature to the message inside the tag object, so both come back together:
    // the message with its added "\n", then the program's output as it was printed.
    EXPECT_EQ(storedMessage(repository, QStringLiteral("v1")),
        "Signed release\n-----BEGIN PGP SIGNATURE-----\n\nstand-in\n-----END PGP SIGNATURE-----\n");
}

// One signature format whose signing program fails, with the sentence the user must get for it.
struct SigningFailureCase {
    std::string name;
    // gpg.format, and the setting that names its signing program.
    QString format;
    QString programSetting;
    QString expected;
};

void PrintTo(const SigningFailureCase& test, std::ostream* out)
{
    *out << test.name;
}

class TagSigningFailure : public testing::TestWithParam<SigningFailureCase> { };

// The tag has a message, so the write gets past the check for one and fails in the signing step
// itself, before git updates any ref.
TEST_P(TagSigningFailure, SaysTheKeyCouldNotSignAndCreatesNoTag)
{
    const SigningFailureCase& test = GetParam();
    const TestRepository repository = twoCommits();
    StandInPrograms programs;
    // Reads its input to the end before failing, so that git, where it pipes the data in, is not
    // left writing to a closed pipe. The exit code 2 and the missing signature are what make git
    // give up.
    programs.script(QStringLiteral("signer"), "cat >/dev/null\necho 'signing failed: No secret key' >&2\nexit 2\n");
    repository.git({ "config", "tag.gpgSign", "true" });
    repository.git({ "config", "gpg.format", test.format });
    repository.git({ "config", test.programSetting, programs.path(QStringLiteral("signer")) });
    // SSH signing needs a key to be configured, or git stops before it runs the program. A value
    // that starts with "ssh-" is taken as the key itself, not as the path of a key file.
    repository.git({ "config", "user.signingkey", "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIStandIn stand-in" });
    const QString tagsBefore = allTags(repository);

    const GitWriteResult result
        = execute(tagOf(repository, QStringLiteral("v1"), repository.head(), QStringLiteral("Release")));

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << described(result);
    EXPECT_EQ(result.message, test.expected);
    // git's own error must reach the details: it shows that the write got as far as signing, and
    // it gives the user the cause behind the general sentence.
    EXPECT_TRUE(result.details.contains(QStringLiteral("unable to sign the tag"))) << described(result);
    EXPECT_EQ(allTags(repository), tagsBefore);
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// The signer behaves the same in all three cases. What changes is gpg.format with its program
// setting, and the advice has to change with it.
INSTANTIATE_TEST_SUITE_P(Keys, TagSigningFailure,
    testing::Values(SigningFailureCase { "OpenPgp", "openpgp", "gpg.program",
                        "Git could not sign the tag with your GPG key. Check that gpg and its agent can sign outside "
                        "Orvo. No tag was created." },
        SigningFailureCase { "Ssh", "ssh", "gpg.ssh.program",
            "Git could not sign the tag with your SSH key. A key with a passphrase has to be in an ssh-agent the "
            "signing program reaches. No tag was created." },
        SigningFailureCase { "X509", "x509", "gpg.x509.program",
            "Git could not sign the tag with your X.509 certificate. Check that gpgsm can sign outside Orvo. No tag "
            "was created." }),
    CaseName {});

// Where the tag is kept and what it names before the deletion; neither may change what the user is
// told.
struct DeletionCase {
    std::string name;
    // Annotated (with a message) or lightweight.
    bool annotated;
    // Held in packed-refs rather than in a file of its own.
    bool packed;
};

void PrintTo(const DeletionCase& test, std::ostream* out)
{
    *out << test.name;
}

class TagDeletion : public testing::TestWithParam<DeletionCase> { };

TEST_P(TagDeletion, DeletesTheTagAndProvesItGone)
{
    const DeletionCase& test = GetParam();
    const TestRepository repository = twoCommits();
    // Resolved before the deletion, since the tag can no longer be asked afterwards. It is HEAD~1,
    // so that it differs from the commit that "other" marks.
    const QString marked = repository.git({ "rev-parse", "HEAD~1" }).text();
    if (test.annotated)
        repository.git({ "tag", "-m", "Release", "v1", marked });
    else
        repository.git({ "tag", "v1", marked });
    repository.git({ "tag", "other", "HEAD" });
    // Packs "other" along with v1, so deleting v1 has to rewrite a file the two tags share, and
    // "other" must survive that.
    if (test.packed)
        repository.git({ "pack-refs", "--all" });

    const GitWriteResult result = execute(tagDeleteOf(repository, QStringLiteral(" v1 ")));

    ASSERT_EQ(result.outcome, GitWriteOutcome::Succeeded) << described(result);
    // For an annotated tag too, the sentence names the commit the tag leads to and not the tag
    // object, so the user could tag that commit again.
    EXPECT_EQ(result.message, "Tag v1 deleted. It marked " + marked.left(7) + ".");
    EXPECT_EQ(result.details, QString());
    EXPECT_FALSE(tagExists(repository, QStringLiteral("v1")));
    EXPECT_EQ(taggedCommit(repository, QStringLiteral("other")), repository.head());
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));
}

INSTANTIATE_TEST_SUITE_P(Tags, TagDeletion,
    testing::Values(DeletionCase { "Lightweight", false, false }, DeletionCase { "Annotated", true, false },
        DeletionCase { "PackedAnnotated", true, true }),
    CaseName {});

TEST(TagDeletionRefusal, TagThatIsMissingOrMarksNoCommitIsGone)
{
    const TestRepository repository = twoCommits();
    // This tag exists, but it names a tree, so resolving it to a commit fails. The deletion treats
    // it like a missing tag and must leave it in place, which the last comparison checks.
    repository.git({ "tag", "tree", "HEAD^{tree}" });
    const QString tagsBefore = allTags(repository);

    for (const QString& name : { QStringLiteral("missing"), QStringLiteral("tree") }) {
        const GitWriteResult result = execute(tagDeleteOf(repository, name));
        EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << described(result);
        EXPECT_EQ(result.message, "Tag " + name + " no longer exists. Refresh the tag list.");
        EXPECT_EQ(result.details, QString());
    }
    EXPECT_EQ(allTags(repository), tagsBefore);
}

TEST(TagDeletionRefusal, TagAnotherProgramRemovedFirstIsGone)
{
    const TestRepository repository = twoCommits();
    repository.git({ "tag", "v1", "HEAD" });
    // Read while v1 still exists and deleted behind its back on the next line, so the writer
    // starts from a state that is no longer true.
    const RepositorySnapshot state = fullRead(repository);
    repository.git({ "tag", "--delete", "v1" });

    // Goes straight to the writer to hand it that outdated state; the writer has to notice for
    // itself that the tag is gone.
    const GitWriteResult result = tagWriter().remove(TagDeleteRequest { .name = QStringLiteral("v1") }, state, {});

    EXPECT_EQ(result.outcome, GitWriteOutcome::Rejected) << described(result);
    EXPECT_EQ(result.message, "Tag v1 no longer exists. Refresh the tag list.");
    EXPECT_EQ(result.details, QString());
}

// A reftable repository keeps its refs in binary tables, not in loose files and packed-refs.
// Creating, deleting and proving a tag must therefore work without relying on those files. The git
// under test has to know the --ref-format option.
TEST(TagReftable, CreatesAndDeletesInAReftableRepository)
{
    const TestRepository repository({ QStringLiteral("--ref-format=reftable") });
    repository.commitFile(QStringLiteral("a.txt"), "a\n", QStringLiteral("base"));

    const GitWriteResult created
        = execute(tagOf(repository, QStringLiteral("v1"), repository.head(), QStringLiteral("Release")));
    ASSERT_EQ(created.outcome, GitWriteOutcome::Succeeded) << described(created);
    EXPECT_EQ(taggedCommit(repository, QStringLiteral("v1")), repository.head());

    const GitWriteResult deleted = execute(tagDeleteOf(repository, QStringLiteral("v1")));
    ASSERT_EQ(deleted.outcome, GitWriteOutcome::Succeeded) << described(deleted);
    EXPECT_EQ(deleted.message, "Tag v1 deleted. It marked " + repository.head().left(7) + ".");
    EXPECT_FALSE(tagExists(repository, QStringLiteral("v1")));
    EXPECT_TRUE(readsBackWhole(repository));
}

// A reference-transaction hook runs inside git's ref update, with the ref's lock held in the "prepared" phase.
QString referenceHook(const TestRepository& repository, const QByteArray& phase, const QByteArray& body)
{
    // git passes the phase as the first argument and runs the hook once for each phase, so the
    // other phases must exit 0 at once: a failure in "prepared" would abort the update. The hook
    // reads the list of ref updates from its input before the body runs, so git does not write
    // into a closed pipe.
    return hook(repository, QStringLiteral("reference-transaction"),
        "#!/bin/sh\n[ \"$1\" = " + phase + " ] || exit 0\ncat >/dev/null\n" + body);
}

// A hook that refuses the ref update: git fails and the tag is as it was.
TEST(TagHookFault, RefusedRefUpdateIsRejectedWithGitsDetails)
{
    const TestRepository repository = twoCommits();
    // Made before the hook is installed, which would refuse this tag as well.
    repository.git({ "tag", "old", "HEAD~1" });
    // A non-zero exit in the "prepared" phase makes git abort the ref update. The one hook serves
    // both the creation and the deletion below.
    referenceHook(repository, "prepared", "echo 'refs are frozen' >&2\nexit 1\n");

    const GitWriteResult created
        = execute(tagOf(repository, QStringLiteral("v1"), repository.head(), QStringLiteral("Release")));
    EXPECT_EQ(created.outcome, GitWriteOutcome::Rejected) << described(created);
    EXPECT_EQ(created.message, "Git could not create the tag. Review the details below.");
    EXPECT_TRUE(created.details.contains(QStringLiteral("refs are frozen"))) << described(created);
    EXPECT_FALSE(tagExists(repository, QStringLiteral("v1")));

    const GitWriteResult deleted = execute(tagDeleteOf(repository, QStringLiteral("old")));
    EXPECT_EQ(deleted.outcome, GitWriteOutcome::Rejected) << described(deleted);
    EXPECT_EQ(deleted.message, "Git could not delete the tag. Review the details below.");
    EXPECT_TRUE(deleted.details.contains(QStringLiteral("refs are frozen"))) << described(deleted);
    EXPECT_EQ(taggedCommit(repository, QStringLiteral("old")), repository.git({ "rev-parse", "HEAD~1" }).text());
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// A hook that moves the new tag elsewhere once git has written it: the tag is kept and never claimed as created.
TEST(TagHookFault, TagThatMarksAnotherCommitAfterwardsIsReportedForReview)
{
    const TestRepository repository = twoCommits();
    const QString other = repository.git({ "rev-parse", "HEAD~1" }).text();
    // In the "committed" phase the update is done, so a second one can move the same ref. That
    // update runs this hook again; TAG_MOVED, set in its environment, makes the inner run exit at
    // once, where otherwise the hook would call itself without end.
    referenceHook(repository, "committed",
        "[ -n \"$TAG_MOVED\" ] && exit 0\nTAG_MOVED=1 exec git update-ref refs/tags/v1 " + other.toUtf8() + "\n");

    const GitWriteResult result
        = execute(tagOf(repository, QStringLiteral("v1"), repository.head(), QStringLiteral("Release")));

    // A tag v1 exists but leads to HEAD~1 instead of the requested HEAD. Neither success nor a
    // refusal would be true, so the result asks for a fresh look.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Uncertain) << described(result);
    EXPECT_EQ(result.message, "The tag could not be verified. Refresh the history before continuing.");
    // The writer neither moves the tag back nor removes it: it stays where the hook put it.
    EXPECT_EQ(taggedCommit(repository, QStringLiteral("v1")), other);
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
}

// One point at which a write is held still and then cancelled.
struct StopCase {
    std::string name;
    // Creating (else deleting) the tag.
    bool creating;
    // Stopped inside the signing program (else inside the ref update, with the ref's locks held).
    bool whileSigning;
    QString expected;
};

void PrintTo(const StopCase& test, std::ostream* out)
{
    *out << test.name;
}

class TagStop : public testing::TestWithParam<StopCase> { };

// The user cancels while git waits: git's whole process group ends, the lock files it held are released, and the
// tags are exactly as they were.
TEST_P(TagStop, CancelMidWriteChangesNothingAndLeavesNoLock)
{
    // All tags are made before the signing program or the hook is set up, since either could
    // otherwise hold up the preparation itself.
    const StopCase& test = GetParam();
    const TestRepository repository = twoCommits();
    repository.git({ "tag", "-m", "Old", "old", "HEAD~1" });
    repository.git({ "tag", "v1", "HEAD" });
    // Packing comes before "loose" is made. In the deletion case v1 is then in packed-refs while
    // "loose" stays in a file of its own, so both kinds of storage must come through the
    // cancellation.
    if (!test.creating)
        repository.git({ "pack-refs", "--all" });
    repository.git({ "tag", "loose", "HEAD" });
    const QString marker = gitFile(repository, QStringLiteral("stopped-here"));
    StandInPrograms programs;
    if (test.whileSigning) {
        // The marker tells the canceller that git has reached this point. The sleep then keeps git
        // waiting far longer than the test should take, and exec puts it in the shell's place, so
        // no extra process is left between them.
        programs.script(QStringLiteral("gpg"), "cat >/dev/null\ntouch '" + marker.toUtf8() + "'\nexec sleep 600\n");
        signTagsWith(repository, programs.path(QStringLiteral("gpg")));
    } else {
        // In the "prepared" phase git holds the ref locks, so a cancellation here tests that they
        // are released.
        referenceHook(repository, "prepared", "touch '" + marker.toUtf8() + "'\nexec sleep 600\n");
    }
    // Listing tags updates no ref, so neither this read nor the one after the write sets off the
    // waiting hook.
    const QString tagsBefore = allTags(repository);
    const GitWriteRequest request = test.creating
        ? GitWriteRequest(tagOf(repository, QStringLiteral("v2"), repository.head(), QStringLiteral("Release")))
        : GitWriteRequest(tagDeleteOf(repository, QStringLiteral("v1")));

    CancellationSource source;
    GitWriteResult result;
    {
        // Declared after the source and limited to this block: it is destroyed before the source,
        // and before the results are checked.
        const CancelOnMarker canceller(marker, source);
        result = execute(request, source.token());
    }

    // Cancelled, not Uncertain: the tags can still be read after git has ended, and they show that
    // nothing changed.
    EXPECT_EQ(result.outcome, GitWriteOutcome::Cancelled) << described(result);
    EXPECT_EQ(result.message, test.expected);
    EXPECT_EQ(result.details, QString());
    EXPECT_EQ(allTags(repository), tagsBefore);
    EXPECT_EQ(locksAndPrivateIndexes(repository), QStringList());
    EXPECT_TRUE(readsBackWhole(repository));
}

// A deletion has no signing case, because deleting a tag signs nothing; it can be held up only in
// the ref update.
INSTANTIATE_TEST_SUITE_P(Writes, TagStop,
    testing::Values(
        StopCase { "CreateWhileSigning", true, true, "Creating the tag was interrupted before anything changed." },
        StopCase { "CreateInRefUpdate", true, false, "Creating the tag was interrupted before anything changed." },
        StopCase { "DeleteInRefUpdate", false, false, "Deleting the tag was interrupted before anything changed." }),
    CaseName {});

} // namespace
