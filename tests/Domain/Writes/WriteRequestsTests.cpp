/*
 * Checks the Git write requests as plain values, without a repository or a running Git. Each
 * concrete request is an aggregate that GitWriteRequest wraps, and the tests look at both levels:
 * the message rules a commit applies, equality, the text form, and the two classifications by
 * kind. Whether a request is a remote synchronization is asked of the wrapped object, while
 * holding the index lock is a constant of the type. The last test therefore counts over the
 * variant of kinds and needs no request to do so.
 */
#include "Domain/Writes/GitWriteRequest.h"
#include "Support/Edited.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;
using Orvo::Tests::edited;

namespace {

// The equality test needs two sinks with the same content that are still different objects; two
// fresh ones of these are just that.
class CollectingProgress final : public IWriteProgress {
public:
    void report(const QString& text) override { texts.append(text); }
    QStringList texts;
};

// Each call allocates a snapshot of its own, so two requests built from two calls share no pointer
// and can be equal only by content.
std::shared_ptr<const RepositorySnapshot> rootOnlySnapshot()
{
    return std::make_shared<const RepositorySnapshot>(RepositorySnapshot { .root = QStringLiteral("/repo") });
}

} // namespace

TEST(WriteRequestsTests, MessageSizeIsCountedInUtf8Bytes)
{
    const QString subject = QStringLiteral("Subject\n\n");
    // The subject is 9 ASCII characters, so 65,527 letters bring the message to exactly 65,536
    // bytes, the largest size accepted; one more letter is refused.
    EXPECT_TRUE(CommitRequest::isValidMessage(subject + QString(65536 - subject.size(), u'a')));
    EXPECT_FALSE(CommitRequest::isValidMessage(subject + QString(65537 - subject.size(), u'a')));
    // 21,846 characters of three UTF-8 bytes each: 65,538 bytes.
    const QString wide(21846, QChar(0x20AC));
    // Counted in characters this message is far below the limit, so only a count of the encoded
    // bytes refuses it.
    EXPECT_FALSE(CommitRequest::isValidMessage(wide));
    EXPECT_EQ(CommitRequest::messageHint(wide),
        QStringLiteral("Enter a commit message of at most 64 KB without NUL characters."));
}

TEST(WriteRequestsTests, MessageRulesAndHints)
{
    // An invalid message may have an empty hint: a missing or blank one is refused without a
    // sentence, and only a message with something in it gets a reason.
    struct Case {
        std::optional<QString> message;
        bool valid;
        QString hint;
    };
    const QString subjectFirst = QStringLiteral("Write the commit's subject above its Co-authored-by lines.");
    const QString invalid = QStringLiteral("Enter a commit message of at most 64 KB without NUL characters.");
    const QList<Case> cases {
        { std::nullopt, false, {} },
        { QString(), false, {} },
        { QStringLiteral(" \n\t "), false, {} },
        { QStringLiteral("Fix it"), true, {} },
        { QStringLiteral("Fix\nit\n\nCo-authored-by: Ann <ann@example.com>"), true, {} },
        { QStringLiteral("\nCo-authored-by: Ann <ann@example.com>"), false, subjectFirst },
        { QStringLiteral("Fix") + QChar(u'\0') + QStringLiteral("it"), false, invalid },
    };
    for (const Case& item : cases) {
        EXPECT_EQ(CommitRequest::isValidMessage(item.message), item.valid)
            << item.message.value_or("null").toStdString();
        EXPECT_EQ(CommitRequest::messageHint(item.message), item.hint) << item.message.value_or("null").toStdString();
    }
}

TEST(WriteRequestsTests, EqualityComparesSnapshotByContentAndProgressByIdentity)
{
    const CommitRequest first { .common = { rootOnlySnapshot() }, .message = QStringLiteral("Fix") };
    CommitRequest second { .common = { rootOnlySnapshot() }, .message = QStringLiteral("Fix") };
    EXPECT_EQ(first, second);
    EXPECT_EQ(GitWriteRequest(first), GitWriteRequest(second));

    const auto progress = std::make_shared<CollectingProgress>();
    // Every call wraps the first request anew and changes nothing but the sink, so a difference
    // between two results can come only from the sink.
    const auto reporting = [&first](std::shared_ptr<IWriteProgress> sink) {
        return edited(GitWriteRequest(first), [&](auto& request) { request.common().progress = std::move(sink); });
    };
    const GitWriteRequest one = reporting(progress);
    const GitWriteRequest other = reporting(std::make_shared<CollectingProgress>());
    // Both sinks are still empty here, so a comparison by content would call these requests equal.
    EXPECT_NE(one, other);
    EXPECT_EQ(one, reporting(progress));
    EXPECT_EQ(one.common().progress, progress);
    EXPECT_EQ(one.common().expected->root, QStringLiteral("/repo"));

    second.amend = true;
    EXPECT_NE(first, second);
    // The common part is equal on both sides; the kind alone sets them apart.
    EXPECT_NE(GitWriteRequest(first), GitWriteRequest(MergeAbortRequest { .common = { rootOnlySnapshot() } }));
}

TEST(WriteRequestsTests, TextFormNamesTheKindAndItsMembersInOrder)
{
    const GitWriteRequest request = StageRequest {
        .common = { nullptr }, .paths = { GitPath::fromText(QStringLiteral("a.txt")) }, .resolution = true
    };
    const QString text = request.toString();
    // Only the frame around the path is pinned, not how a path prints itself. A null pointer
    // prints as "null", a flag as "True".
    EXPECT_TRUE(text.startsWith(QStringLiteral("StageRequest { Expected = null, Progress = null, Paths = [")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("], Resolution = True }"))) << text.toStdString();
    // An enumeration prints as its number, not its name: Hard is 2.
    EXPECT_TRUE(GitWriteRequest(
        ResetRequest { .common = { nullptr }, .commit = QStringLiteral("abc"), .mode = ResetMode::Hard })
                    .toString()
                    .contains(QStringLiteral("Mode = 2")));
}

TEST(WriteRequestsTests, RemoteSynchronizationKindsAreTheSixRemoteOnes)
{
    // A null snapshot will do, since the answer depends on the kind and not on what the request
    // holds.
    const std::shared_ptr<const RepositorySnapshot> none;
    EXPECT_TRUE(GitWriteRequest(
        SyncRequest { .common = { none }, .sync = {}, .action = SyncAction::Push, .accountId = std::nullopt })
                    .isRemoteSynchronization());
    EXPECT_TRUE(GitWriteRequest(PublishRequest { .common = { none }, .publish = {} }).isRemoteSynchronization());
    EXPECT_TRUE(GitWriteRequest(RemoteBranchDeleteRequest { .common = { none }, .remote = "origin", .name = "x" })
                    .isRemoteSynchronization());
    EXPECT_TRUE(GitWriteRequest(
        RemoteTagRequest { .common = { none }, .remote = "origin", .name = "v1", .action = RemoteTagAction::Delete })
                    .isRemoteSynchronization());
    EXPECT_TRUE(GitWriteRequest(
        LfsDownloadRequest { .common = { none }, .remote = "origin", .commit = "abc", .notDownloaded = "no" })
                    .isRemoteSynchronization());
    EXPECT_TRUE(GitWriteRequest(SubmoduleUpdateRequest { .common = { none } }).isRemoteSynchronization());
    EXPECT_FALSE(
        GitWriteRequest(CommitRequest { .common = { none }, .message = "x", .finishesMerge = false, .amend = false })
            .isRemoteSynchronization());
    // Deleting a local tag stays local, unlike the RemoteTagRequest above that also deletes "v1".
    EXPECT_FALSE(GitWriteRequest(TagDeleteRequest { .common = { none }, .name = "v1" }).isRemoteSynchronization());
}

TEST(WriteRequestsTests, TheKindsWhoseGitWorksOnTheLiveIndexHoldItsLock)
{
    EXPECT_TRUE(holdsIndexLock<StashRequest>);
    EXPECT_TRUE(holdsIndexLock<DiscardRequest>);
    EXPECT_TRUE(holdsIndexLock<RevertRequest>);
    EXPECT_TRUE(holdsIndexLock<CherryPickRequest>);
    EXPECT_TRUE(holdsIndexLock<PickContinueRequest>);
    EXPECT_TRUE(holdsIndexLock<PickAbortRequest>);
    EXPECT_TRUE(holdsIndexLock<RebaseRequest>);
    EXPECT_TRUE(holdsIndexLock<RewriteRequest>);
    EXPECT_TRUE(holdsIndexLock<RebaseContinueRequest>);
    EXPECT_TRUE(holdsIndexLock<RebaseSkipRequest>);
    EXPECT_TRUE(holdsIndexLock<RebaseAbortRequest>);
    EXPECT_TRUE(holdsIndexLock<RestoreFileRequest>);
    // The index writers work on a private index inside a transaction; no kind besides the twelve above holds it.
    EXPECT_FALSE(holdsIndexLock<CommitRequest>);
    EXPECT_FALSE(holdsIndexLock<StageRequest>);
    EXPECT_FALSE(holdsIndexLock<PatchRequest>);
    // The empty type_identity only carries the variant's type, from which the lambda deduces the
    // list of kinds; the fold then adds 1 for each kind that holds the lock. A further kind that
    // takes the lock makes the sum 13 and fails here, even if nobody names it above.
    const int holding = []<typename... Kinds>(std::type_identity<std::variant<Kinds...>>) {
        return (static_cast<int>(holdsIndexLock<Kinds>) + ...);
    }(std::type_identity<GitWriteRequest::Kind>());
    EXPECT_EQ(holding, 12);
}
