/*
 * Pins the wording of generated merge messages and the reverse step, which reads the name of the
 * incoming side back out of a recorded merge. Two small builders supply the input: one wraps a
 * message and a head, the other makes a BranchInfo whose ref agrees with its name. Whole strings
 * are compared, except in the last test, which checks two properties of odd input, so a change of
 * wording has to be repeated here.
 */
#include "Domain/Merge/MergeMessageDefaults.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// Takes the message first and the head second, while the initialiser below must follow the member
// order of RepositoryMerge, head first.
RepositoryMerge merge(std::optional<QString> message, std::optional<QString> incoming)
{
    return RepositoryMerge { .incomingHead = std::move(incoming), .message = std::move(message) };
}

TEST(MergeMessageDefaultsTest, PullNamesTheRemoteTrackingBranch)
{
    EXPECT_EQ(MergeMessages::pull("refs/remotes/origin/main", "main"),
        "Merge remote-tracking branch 'origin/main' into main");
    // The prefix refs/remotes/ is cut off, but a ref outside it is quoted in full.
    EXPECT_EQ(
        MergeMessages::pull("refs/heads/main", "topic"), "Merge remote-tracking branch 'refs/heads/main' into topic");
}

TEST(MergeMessageDefaultsTest, IncomingNameComesFromTheMessageOrTheHead)
{
    const QString head = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    // The name runs from the first quote to the next one, so 'a'b' yields a. Without a closed,
    // usable name the first seven characters of the head are taken, and without a head the fixed
    // phrase.
    const struct {
        std::optional<RepositoryMerge> merge;
        const char* expected;
    } table[] = {
        { merge(QString("Merge tag 'release-1.2' into main"), head), "release-1.2" },
        { merge(QString("Merge branch 'feature' into main\n\nConflicts:"), head), "feature" },
        { merge(QString("Merge remote-tracking branch 'origin/x'"), head), "origin/x" },
        { merge(QString("Merge branch 'a'b' into main"), head), "a" },
        { merge(QString("Integrate"), head), "0123456" },
        { merge(QString("Merge branch ''"), head), "0123456" },
        { merge(QString("Merge branch 'x"), head), "0123456" },
        { merge(QString("Merge branch '\n'x'"), head), "0123456" },
        { merge(QString("Merge branch '"), std::nullopt), "the incoming commit" },
        { merge(std::nullopt, QString("abc")), "abc" },
        { merge(QString(), std::nullopt), "the incoming commit" },
        { std::nullopt, "the incoming commit" },
    };
    for (const auto& row : table)
        EXPECT_EQ(MergeMessages::incomingName(row.merge), QString::fromUtf8(row.expected));
}

} // namespace

namespace {

// For a remote branch the name must already carry the remote: "origin/feature" becomes
// refs/remotes/origin/feature.
BranchInfo branch(const char* name, bool remote)
{
    BranchInfo info;
    info.name = QString::fromUtf8(name);
    info.ref = (remote ? QStringLiteral("refs/remotes/") : QStringLiteral("refs/heads/")) + info.name;
    info.head = QString(40, u'a');
    info.isRemote = remote;
    if (remote)
        info.remote = QStringLiteral("origin");
    return info;
}

TEST(MergeMessageDefaultsTest, DefaultNamesTheMergedBranch)
{
    EXPECT_EQ(MergeMessages::defaultMessage(branch("feature", false), branch("main", false)),
        "Merge branch 'feature' into main");
    EXPECT_EQ(MergeMessages::defaultMessage(branch("origin/feature", true), branch("main", false)),
        "Merge remote-tracking branch 'origin/feature' into main");
    // With either side absent the message is empty, not a sentence with a gap.
    EXPECT_EQ(MergeMessages::defaultMessage(std::nullopt, branch("main", false)), "");
    EXPECT_EQ(MergeMessages::defaultMessage(branch("feature", false), std::nullopt), "");
}

} // namespace

namespace {

TEST(MergeMessageDefaultsTest, HostileMessagesFallBackSafely)
{
    // The head "ab" gives each row something to fall back on, so an empty name is never
    // acceptable.
    const QStringList messages = { "'", "''", "Merge tag '", "Merge tag ''", "Merge tag '\r'", QString(2, QChar(0)),
        "Merge branch '" + QString(100000, u'x') + "'", QString::fromUtf8("Merge branch '\xe2\x80\x8f' into") };
    for (const QString& message : messages) {
        const QString name = MergeMessages::incomingName(merge(message, QString("ab")));
        EXPECT_FALSE(name.isEmpty());
        EXPECT_FALSE(name.contains(u'\n'));
    }
}

} // namespace
