/*
 * Checks how a BranchSet and a RepositorySnapshot are combined into a BranchCatalog, and what is
 * then derived from that catalog. The small builders give branches, remotes and snapshots in
 * memory; BranchCatalog::create turns them into a current branch, sorted local branches and remote
 * branches grouped by remote. Later tests narrow a catalog with filter, pick its first match, list
 * start points from it and ask BranchMoves::switchTo what choosing a branch leads to. Expected
 * lists are compared whole, so order counts as much as content.
 */
#include "Domain/Branches/BranchCatalog.h"
#include "Domain/Branches/BranchMoves.h"
#include "Domain/Branches/StartPoint.h"
#include "Domain/History/HistoryCommit.h"
#include "Domain/Status/RepositorySnapshot.h"

#include <gtest/gtest.h>

using namespace Orvo::Domain;

namespace {

// Shared by the branches built here and by the snapshot's head, so two branches in a test differ
// by name and ref and never by commit.
const QString tipId = QStringLiteral("1111111111111111111111111111111111111111");

// The members are filled by position. After the false for "not remote" come the remote, the
// upstream and the name on the remote, which a plain local branch leaves unset.
BranchInfo local(const char* name)
{
    const QString text = QString::fromUtf8(name);
    return BranchInfo { text, QStringLiteral("refs/heads/") + text, tipId, false, std::nullopt, std::nullopt,
        std::nullopt };
}

// A remote branch as the reader gives it: the remote is the text before the first "/".
BranchInfo remote(const char* name)
{
    const QString text = QString::fromUtf8(name);
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    // "origin/feature/x" has its slash at 6, which gives the remote "origin" and the name
    // "feature/x". "loose" has no slash, so indexOf gives -1: the remote stays unset and mid(0)
    // keeps the whole text as the name. "origin/" gives an empty name, which is still a set value
    // and not null.
    return BranchInfo { text, QStringLiteral("refs/remotes/") + text, tipId, true,
        slash > 0 ? std::optional<QString>(text.left(slash)) : std::nullopt, std::nullopt, text.mid(slash + 1) };
}

// Passing std::nullopt as the branch stands for a detached HEAD: the head id is there, but no
// branch name goes with it.
RepositorySnapshot snapshot(std::optional<QString> branch, QList<RepositoryRemote> remotes = {})
{
    return RepositorySnapshot { .root = QStringLiteral("/repo"),
        .gitVersion = QStringLiteral("2.47.3"),
        .branch = std::move(branch),
        .head = tipId,
        .remotes = std::move(remotes),
        .operation = RepositoryOperation::None };
}

// Fetch and push get the same address, so a test built on this does not depend on which of the two
// is read.
RepositoryRemote remoteAt(const char* name, const char* address)
{
    return RepositoryRemote { .name = QString::fromUtf8(name),
        .fetchAddress = QString::fromUtf8(address),
        .pushAddress = QString::fromUtf8(address) };
}

// Reduces branches to their names in list order, so one comparison checks both which branches are
// present and how they are sorted.
QStringList names(const QList<BranchInfo>& branches)
{
    QStringList result;
    for (const BranchInfo& branch : branches)
        result.append(branch.name);
    return result;
}

} // namespace

TEST(BranchCatalogTest, DetachedHeadWithoutCurrentNameKeepsEveryLocalBranch)
{
    // Neither the set nor the snapshot names a current branch, so nothing is taken out of the
    // local list.
    const BranchSet set { { local("main"), local("topic") }, {}, std::nullopt, false };
    const BranchCatalog catalog = BranchCatalog::create(set, snapshot(std::nullopt));
    EXPECT_FALSE(catalog.current.has_value());
    EXPECT_EQ(names(catalog.local), QStringList({ "main", "topic" }));
}

TEST(BranchCatalogTest, CurrentComesFromTheSetElseFromTheSnapshot)
{
    // The set says "topic" and the snapshot says "main"; the set wins. The current branch is moved
    // out of the local list, which leaves "main" there, while localNames() puts the current name
    // back in front.
    const BranchSet fromSet { { local("main"), local("topic") }, {}, QStringLiteral("topic"), false };
    BranchCatalog catalog = BranchCatalog::create(fromSet, snapshot(QStringLiteral("main")));
    ASSERT_TRUE(catalog.current.has_value());
    EXPECT_EQ(catalog.current->name, "topic");
    EXPECT_EQ(names(catalog.local), QStringList({ "main" }));
    EXPECT_EQ(catalog.localNames(), QStringList({ "topic", "main" }));

    // With no name in the set, the snapshot's "main" decides. The truncated flag is carried over
    // from the set.
    const BranchSet withoutCurrent { { local("main"), local("topic") }, {}, std::nullopt, true };
    catalog = BranchCatalog::create(withoutCurrent, snapshot(QStringLiteral("main")));
    ASSERT_TRUE(catalog.current.has_value());
    EXPECT_EQ(catalog.current->name, "main");
    EXPECT_TRUE(catalog.truncated);
}

TEST(BranchCatalogTest, CurrentNameMustMatchExactly)
{
    // Branch names that differ by case are different branches here, even though sorting ignores
    // case. "main" finds no "Main", so there is no current branch and "Main" stays in the local
    // list.
    const BranchSet set { { local("Main") }, {}, QStringLiteral("main"), false };
    const BranchCatalog catalog = BranchCatalog::create(set, snapshot(std::nullopt));
    EXPECT_FALSE(catalog.current.has_value());
    EXPECT_EQ(names(catalog.local), QStringList({ "Main" }));
}

TEST(BranchCatalogTest, LocalBranchesSortIgnoringCaseAndStably)
{
    // The keys compare as "B", "A", "A" and "_X". "A" and "a" are equal and keep their input
    // order, which needs a stable sort. Folding to lower case instead would move "_x" to the
    // front, since "_" (0x5F) comes before "a" (0x61).
    const BranchSet set { { local("b"), local("A"), local("a"), local("_x") }, {}, std::nullopt, false };
    const BranchCatalog catalog = BranchCatalog::create(set, snapshot(std::nullopt));
    // Ordinal comparison of upper-case letters puts "A" (0x41) before "_" (0x5F).
    EXPECT_EQ(names(catalog.local), QStringList({ "A", "a", "b", "_x" }));
}

TEST(BranchCatalogTest, RemoteBranchesGroupUnderTheLongestRemoteName)
{
    // One remote name is the beginning of the other, so "origin/mirror/main" could be
    // "mirror/main" on "origin" or "main" on "origin/mirror". The configured remotes settle it in
    // favour of the longer name.
    const QList<RepositoryRemote> remotes { remoteAt("origin", "/o"), remoteAt("origin/mirror", "/m") };
    // The builder cuts at the first slash and marks all three as "origin". The catalog has to
    // correct that for the first one, or both groups would fall together.
    const BranchSet set { {}, { remote("origin/mirror/main"), remote("origin/main"), remote("origin/Dev") },
        std::nullopt, false };
    const BranchCatalog catalog = BranchCatalog::create(set, snapshot(QStringLiteral("main"), remotes));

    ASSERT_EQ(catalog.remoteGroups.size(), 2);
    EXPECT_EQ(catalog.remoteGroups[0].remote, "origin");
    EXPECT_EQ(names(catalog.remoteGroups[0].branches), QStringList({ "origin/Dev", "origin/main" }));
    EXPECT_EQ(catalog.remoteGroups[1].remote, "origin/mirror");
    ASSERT_EQ(catalog.remoteGroups[1].branches.size(), 1);
    EXPECT_EQ(catalog.remoteGroups[1].branches[0].localName(), "main");
    // The flat list runs through the groups in their order, and through each group's sorted
    // branches.
    EXPECT_EQ(names(catalog.remote()), QStringList({ "origin/Dev", "origin/main", "origin/mirror/main" }));
    EXPECT_EQ(catalog.remotes, remotes);
}

TEST(BranchCatalogTest, GroupsOrderIgnoringCaseWithBranchesWithoutRemoteFirst)
{
    // A name without a slash gets no remote from the builder, and the snapshot has no remotes that
    // could supply one. Its group goes under the empty name, which sorts before "Alpha" and
    // "zeta".
    BranchInfo orphan = remote("loose");
    const BranchSet set { {}, { remote("zeta/a"), remote("Alpha/b"), orphan }, std::nullopt, false };
    const BranchCatalog catalog = BranchCatalog::create(set, snapshot(std::nullopt));
    ASSERT_EQ(catalog.remoteGroups.size(), 3);
    EXPECT_EQ(catalog.remoteGroups[0].remote, "");
    EXPECT_EQ(catalog.remoteGroups[1].remote, "Alpha");
    EXPECT_EQ(catalog.remoteGroups[2].remote, "zeta");
}

TEST(BranchCatalogTest, OnItsRemoteNeedsTheNameLongerThanTheRemoteAndSlash)
{
    const QList<RepositoryRemote> remotes { remoteAt("origin", "/o") };
    // "origin/" is exactly as long as the remote name plus its slash, 7 characters, so no branch
    // name would be left. The branch must come back unchanged, with its remote still unset.
    BranchInfo bare = remote("origin/");
    bare.remote = std::nullopt;
    EXPECT_EQ(BranchCatalog::onItsRemote(bare, remotes), bare);
    // "originx/a" begins with "origin" but not with "origin/", so the match has to include the
    // slash. The branch keeps the remote it came with.
    EXPECT_EQ(BranchCatalog::onItsRemote(remote("originx/a"), remotes).remote, "originx");
    EXPECT_EQ(BranchCatalog::onItsRemote(remote("origin/a"), remotes).remote, "origin");
}

TEST(BranchCatalogTest, LocalNameOfARemoteBranch)
{
    // The remote's name is cut off once and the later slashes stay, since a branch name may
    // contain slashes itself.
    EXPECT_EQ(remote("origin/feature/x").localName(), "feature/x");
    BranchInfo onlyRemote = remote("origin/");
    onlyRemote.remote = QStringLiteral("origin");
    // Nothing follows the remote here, so the full name is given instead of an empty one.
    EXPECT_EQ(onlyRemote.localName(), "origin/");
    // A local branch may look like a remote one. Its name is not cut, because the decision does
    // not rest on the text alone.
    EXPECT_EQ(local("origin/x").localName(), "origin/x");
}

// The provider is derived from a remote's address when the catalog is created; an unknown host or
// a missing remote leaves it unset.
TEST(BranchCatalogTest, RequestProviderFollowsThePreferredRemotesPushAddress)
{
    const BranchSet set;
    EXPECT_EQ(BranchCatalog::create(set, snapshot(std::nullopt, { remoteAt("origin", "git@github.com:o/r.git") }))
                  .requestProvider,
        AccountProvider::GitHub);
    // "fork" stands first in the list, yet "origin" decides, so the result is GitLab and not
    // GitHub. The preference goes by name before position.
    EXPECT_EQ(BranchCatalog::create(set,
                  snapshot(std::nullopt,
                      { remoteAt("fork", "https://github.com/me/r"), remoteAt("origin", "https://gitlab.com/g/r") }))
                  .requestProvider,
        AccountProvider::GitLab);
    EXPECT_FALSE(BranchCatalog::create(set, snapshot(std::nullopt, { remoteAt("origin", "https://example.com/g/r") }))
                     .requestProvider.has_value());
    EXPECT_FALSE(BranchCatalog::create(set, snapshot(std::nullopt)).requestProvider.has_value());
}

TEST(BranchCatalogTest, FilterTrimsAndMatchesIgnoringCase)
{
    const QList<RepositoryRemote> remotes { remoteAt("origin", "git@github.com:o/r.git"), remoteAt("up", "/u") };
    const BranchSet set { { local("main"), local("feature/x"), local("fix") },
        { remote("origin/feature/x"), remote("up/main") }, QStringLiteral("main"), true };
    const BranchCatalog catalog = BranchCatalog::create(set, snapshot(QStringLiteral("main"), remotes));

    // "FEAT" is left after trimming. It matches "feature/x" and "origin/feature/x" but not the
    // current "main", so the current branch drops out, and the "up" group disappears because none
    // of its branches is left.
    const BranchCatalog filtered = BranchCatalog::filter(catalog, u"  FEAT ");
    EXPECT_FALSE(filtered.current.has_value());
    EXPECT_EQ(names(filtered.local), QStringList({ "feature/x" }));
    ASSERT_EQ(filtered.remoteGroups.size(), 1);
    EXPECT_EQ(filtered.remoteGroups[0].remote, "origin");
    // A filtered catalog still tells that the branch list was cut short, but it does not carry the
    // remotes or the provider. Code that needs those has to read them from the unfiltered catalog.
    EXPECT_TRUE(filtered.truncated);
    EXPECT_TRUE(filtered.remotes.isEmpty());
    EXPECT_FALSE(filtered.requestProvider.has_value());

    // Blank text is no filter: the result equals the full catalog, including the remotes and
    // provider that a real filter drops.
    EXPECT_EQ(BranchCatalog::filter(catalog, u" \t"), catalog);
    EXPECT_EQ(BranchCatalog::filter(catalog, u"MAI").current, catalog.current);
}

TEST(BranchCatalogTest, FirstMatchPrefersLocalThenRemoteThenCurrent)
{
    BranchCatalog catalog;
    EXPECT_FALSE(catalog.firstMatch().has_value());
    catalog.current = local("main");
    EXPECT_EQ(catalog.firstMatch()->name, "main");
    // The first group has no branches, so the search has to go on to the next group instead of
    // stopping at "origin". The remote match then wins over the current branch set above.
    catalog.remoteGroups = { RemoteBranchGroup { QStringLiteral("origin"), {} },
        RemoteBranchGroup { QStringLiteral("up"), { remote("up/a") } } };
    EXPECT_EQ(catalog.firstMatch()->name, "up/a");
    catalog.local = { local("b") };
    EXPECT_EQ(catalog.firstMatch()->name, "b");
}

TEST(BranchCatalogTest, SharedEmptyCatalog)
{
    const BranchCatalog& empty = BranchCatalog::empty();
    // Both calls must give the same object, not just equal ones, so callers can hold the reference
    // without a copy.
    EXPECT_EQ(&empty, &BranchCatalog::empty());
    EXPECT_EQ(empty, BranchCatalog());
    EXPECT_FALSE(empty.current || empty.truncated || empty.requestProvider);
    EXPECT_TRUE(empty.localNames().isEmpty());
}

TEST(StartPointTest, HeadChosenLocalThenRemote)
{
    const QList<RepositoryRemote> remotes { remoteAt("origin", "/o") };
    const BranchSet set { { local("main"), local("topic") }, { remote("origin/main") }, std::nullopt, false };
    const BranchCatalog catalog = BranchCatalog::create(set, snapshot(std::nullopt, remotes));

    HistoryCommit commit;
    commit.id = QStringLiteral("abcdef0123456789abcdef0123456789abcdef01");
    commit.subject = QStringLiteral("Fix it");
    // The display is the first ten characters of the id and the subject; the value used as the
    // start is the full id.
    const StartPoint chosen = StartPoint::atCommit(commit);
    EXPECT_EQ(chosen, (StartPoint { QStringLiteral("abcdef0123 · Fix it"), commit.id }));

    const QList<StartPoint> points = StartPoint::forCatalog(catalog, std::nullopt, chosen);
    // HEAD comes first without a ref, then the chosen commit, local branches and remote branches.
    // Branches carry their full ref beside the short display name, so a local "origin/main" could
    // not be confused with the remote one.
    const QList<StartPoint> expected { { QStringLiteral("HEAD · current HEAD"), std::nullopt }, chosen,
        { QStringLiteral("main"), QStringLiteral("refs/heads/main") },
        { QStringLiteral("topic"), QStringLiteral("refs/heads/topic") },
        { QStringLiteral("origin/main"), QStringLiteral("refs/remotes/origin/main") } };
    EXPECT_EQ(points, expected);

    // With "main" named as current, the HEAD entry takes that name and "main" is not listed again
    // as a branch. No commit was chosen, so three of the five entries above remain.
    const QList<StartPoint> onMain = StartPoint::forCatalog(catalog, QStringLiteral("main"));
    ASSERT_EQ(onMain.size(), 3);
    EXPECT_EQ(onMain[0].display, "main · current HEAD");
    EXPECT_EQ(onMain[1].display, "topic");
}

TEST(BranchMovesTest, SwitchToLocalAndRemoteBranches)
{
    // Switching to a local branch needs just its short name; no start ref goes with the operation.
    // An empty catalog is enough, so the branch itself need not be listed there.
    const BranchMove toLocal = *BranchMoves::switchTo(local("topic"), BranchCatalog());
    EXPECT_EQ(toLocal,
        (BranchMove { BranchAction::Switch,
            BranchOperation { QStringLiteral("topic"), std::nullopt, true, std::nullopt, std::nullopt } }));

    // "origin/main" stands for the local name "main", which matches the current "Main" when case
    // is ignored. There is nothing to switch to, so no move is given.
    BranchCatalog onMain;
    onMain.current = local("Main");
    EXPECT_FALSE(BranchMoves::switchTo(remote("origin/main"), onMain).has_value());

    // A local branch that matches except for case is used instead of creating a second one, and
    // the operation takes the local spelling "MAIN".
    BranchCatalog withLocal;
    withLocal.current = local("dev");
    withLocal.local = { local("MAIN") };
    const std::optional<BranchMove> switchMove = BranchMoves::switchTo(remote("origin/main"), withLocal);
    ASSERT_TRUE(switchMove.has_value());
    EXPECT_EQ(switchMove->action, BranchAction::Switch);
    EXPECT_EQ(switchMove->operation.name, "MAIN");

    // No local branch has this name, so one is created: the name loses the remote part, and the
    // full remote ref says where it starts.
    const std::optional<BranchMove> create = BranchMoves::switchTo(remote("origin/feature/x"), withLocal);
    ASSERT_TRUE(create.has_value());
    EXPECT_EQ(*create,
        (BranchMove { BranchAction::Create,
            BranchOperation { QStringLiteral("feature/x"), std::nullopt, true,
                QStringLiteral("refs/remotes/origin/feature/x"), std::nullopt } }));
}

TEST(BranchRecordsTest, TextFormsNameTheMembers)
{
    // The text form is pinned exactly: strings stand without quotes, truth values are capitalised
    // and unset members read "null".
    EXPECT_EQ(local("main").toString(),
        "BranchInfo { Name = main, Ref = refs/heads/main, Head = " + tipId
            + ", IsRemote = False, Remote = null, Upstream = null, NameOnRemote = null }");
    // A default BranchMove is a Switch, so the action has to be set for anything else.
    EXPECT_TRUE(BranchMove().toString().startsWith("BranchMove { Action = Switch, Operation = BranchOperation {"));
    EXPECT_TRUE(BranchCatalog().toString().contains("RequestProvider = null"));
}
