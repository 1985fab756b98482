// The repository list page alone over its view model, with local repositories listed through the real catalog
// adapter and a GitLab account on the loopback provider, driven by real clicks, keys and typing: the scopes of the
// sidebar and their counts, the search that narrows every list, an account group loaded on demand, its rows and
// their activation, and the details pane of a local and of a hosted selection.

#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Repositories/HostedPageRig.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

class RepositoriesPageTest : public ::testing::Test {
protected:
    RepositoriesPageTest()
    {
        alpha.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        beta.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        hosted.signIn("glpat-alice",
            { project("alice/shop", R"(,"visibility":"private","default_branch":"main")"),
                project("alice/tools", R"(,"visibility":"public")") });
        for (const TestRepository* repository : { &alpha, &beta }) {
            hosted.host.folder = repository->root();
            finish(hosted.page.local()->addRepositoryCommand()->executeAsync());
        }
        hosted.read();
        hosted.page.state()->setSelectedLocal(nullptr);
        rig = std::make_unique<ViewRig>(u"RepositoriesView"_s,
            QVariantMap { { u"catalog"_s, QVariant::fromValue<QObject*>(&hosted.page) } }, QSize(1280, 900));
        rig->settle();
    }
    bool visible(const QString& name) const
    {
        QQuickItem* item = rig->item(name);
        return item != nullptr && item->isVisible();
    }
    // The text of the item of that name inside the item.
    static QString textIn(QQuickItem* item, const QString& name)
    {
        QQuickItem* found = findItem(item, name);
        return found != nullptr ? found->property("text").toString() : QString();
    }
    // Every shown row of that kind by its name.
    QStringList shownRows(const QString& kind, const QString& nameText) const
    {
        QStringList names;
        for (QQuickItem* row : rig->items(kind))
            if (row->isVisible() && row->height() > 0)
                names.append(textIn(row, nameText));
        return names;
    }
    void type(const QString& text)
    {
        for (const QChar character : text)
            QTest::keyClick(&rig->window(), character.toLatin1());
        rig->settle();
    }

    TestRepository alpha = TestRepository::inFolderNamed(u"alpha"_s);
    TestRepository beta = TestRepository::inFolderNamed(u"beta"_s);
    HostedPage hosted;
    std::unique_ptr<ViewRig> rig;
};

TEST_F(RepositoriesPageTest, TheScopesCountTheirRepositoriesAndAnAccountLoadsWhenChosen)
{
    EXPECT_TRUE(shownTexts(rig->item(u"AllRepositoriesButton"_s)).contains(u"2"_s));
    EXPECT_TRUE(shownTexts(rig->item(u"LocalRepositoriesButton"_s)).contains(u"2"_s));
    QQuickItem* account = rig->item(u"AccountScopeButton"_s);
    ASSERT_NE(account, nullptr);
    EXPECT_TRUE(shownTexts(account).contains(u"GitLab · alice"_s));
    EXPECT_TRUE(shownTexts(account).contains(u"0"_s));
    EXPECT_EQ(rig->text(u"AccountHeaderText"_s), u"GitLab · alice (0)"_s);
    EXPECT_EQ(rig->item(u"AccountLoadButton"_s)->property("text").toString(), u"Load repositories"_s);
    EXPECT_FALSE(visible(u"AccountFoldButton"_s));
    EXPECT_FALSE(visible(u"AccountsHint"_s));
    EXPECT_EQ(shownRows(u"LocalRepositoryRow"_s, u"LocalPathText"_s).size(), 2);

    // Choosing the account shows its group alone and loads it; the counts follow.
    ASSERT_TRUE(rig->click(u"AccountScopeButton"_s));
    ASSERT_TRUE(runUntil([&] { return hosted.groups().value(0) && hosted.groups().value(0)->isLoaded(); }));
    rig->settle();
    EXPECT_FALSE(visible(u"LocalRepositorySection"_s));
    EXPECT_EQ(rig->text(u"AccountHeaderText"_s), u"GitLab · alice (2)"_s);
    EXPECT_EQ(rig->item(u"AccountLoadButton"_s)->property("text").toString(), u"Reload repositories"_s);
    EXPECT_TRUE(visible(u"AccountFoldButton"_s));
    EXPECT_TRUE(shownTexts(rig->item(u"AllRepositoriesButton"_s)).contains(u"4"_s));
    EXPECT_EQ(shownRows(u"RemoteRepositoryRow"_s, u"RemoteFullNameText"_s),
        (QStringList { u"alice/shop"_s, u"alice/tools"_s }));

    // The search narrows the rows as it is typed and leaves the counts.
    ASSERT_TRUE(rig->click(u"CatalogSearchEditor"_s));
    type(u"TOOL"_s);
    EXPECT_EQ(hosted.page.filter()->catalogSearch(), u"TOOL"_s);
    EXPECT_EQ(shownRows(u"RemoteRepositoryRow"_s, u"RemoteFullNameText"_s), QStringList { u"alice/tools"_s });
    EXPECT_EQ(rig->text(u"AccountHeaderText"_s), u"GitLab · alice (2)"_s);

    // "All" shows the local list again, narrowed by the same search: nothing matches there, so its hint shows.
    ASSERT_TRUE(rig->click(u"AllScopeButton"_s));
    EXPECT_TRUE(visible(u"LocalRepositorySection"_s));
    EXPECT_TRUE(visible(u"LocalEmptyHint"_s));
    EXPECT_FALSE(visible(u"LocalFoldButton"_s));
    EXPECT_EQ(rig->text(u"LocalHeaderText"_s), u"Local repositories (2)"_s);
    // Clearing the search brings every row back.
    ASSERT_TRUE(rig->click(u"CatalogSearchEditor"_s));
    rig->press(Qt::Key_A, Qt::ControlModifier);
    rig->press(Qt::Key_Backspace);
    rig->settle();
    EXPECT_EQ(hosted.page.filter()->catalogSearch(), QString());
    EXPECT_FALSE(visible(u"LocalEmptyHint"_s));
    EXPECT_EQ(shownRows(u"LocalRepositoryRow"_s, u"LocalPathText"_s).size(), 2);
    EXPECT_EQ(shownRows(u"RemoteRepositoryRow"_s, u"RemoteFullNameText"_s).size(), 2);
}

TEST_F(RepositoriesPageTest, TheDetailsPaneFollowsTheSelectionAndAHostedRowIsClonedOnADoubleClick)
{
    EXPECT_TRUE(visible(u"DetailsEmptyState"_s));
    EXPECT_FALSE(visible(u"LocalDetails"_s));
    EXPECT_FALSE(visible(u"RemoteDetails"_s));

    // A local row whose folder is gone: no check mark, its link line, Open disabled, Reveal enabled.
    ASSERT_TRUE(QDir(alpha.root()).removeRecursively());
    hosted.read();
    rig->settle();
    QQuickItem* alphaRow = nullptr;
    for (QQuickItem* row : rig->items(u"LocalRepositoryRow"_s))
        if (row->property("name").toString() == u"alpha"_s)
            alphaRow = row;
    ASSERT_TRUE(click(alphaRow, u"alpha's row"_s));
    rig->settle();
    EXPECT_FALSE(visible(u"DetailsEmptyState"_s));
    EXPECT_TRUE(visible(u"LocalDetails"_s));
    EXPECT_EQ(rig->text(u"DetailsName"_s), u"alpha"_s);
    EXPECT_EQ(rig->text(u"DetailsLinkText"_s), u"Folder not found · move it back or remove this entry"_s);
    EXPECT_FALSE(visible(u"DetailsCheck"_s));
    EXPECT_FALSE(rig->item(u"DetailsOpenButton"_s)->isEnabled());
    EXPECT_TRUE(rig->item(u"DetailsRevealButton"_s)->isEnabled());
    EXPECT_TRUE(shownTexts(alphaRow).contains(u"Missing"_s));

    // A hosted row: its facts, the clone button, and a double click that opens the clone dialog for it.
    ViewModels::AccountGroup* group = hosted.groups().value(0);
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(rig->click(u"AccountLoadButton"_s));
    ASSERT_TRUE(runUntil([&] { return group->isLoaded() && !group->isLoading(); }));
    rig->settle();
    QQuickItem* shopRow = nullptr;
    for (QQuickItem* row : rig->items(u"RemoteRepositoryRow"_s))
        if (textIn(row, u"RemoteFullNameText"_s) == u"alice/shop"_s)
            shopRow = row;
    ASSERT_TRUE(click(shopRow, u"alice/shop's row"_s));
    rig->settle();
    EXPECT_EQ(hosted.page.state()->selectedLocal(), nullptr);
    EXPECT_FALSE(visible(u"LocalDetails"_s));
    ASSERT_TRUE(visible(u"RemoteDetails"_s));
    EXPECT_EQ(rig->text(u"RemoteDetailsName"_s), u"alice/shop"_s);
    EXPECT_EQ(rig->text(u"RemoteStateText"_s), u"Remote repository · Not cloned"_s);
    EXPECT_TRUE(visible(u"CloneRepositoryButton"_s));
    EXPECT_FALSE(visible(u"RemoteOpenButton"_s));
    EXPECT_EQ(rig->text(u"RemoteNote"_s),
        u"This repository is not cloned on your computer. Choose Clone repository to get a local copy."_s);
    EXPECT_TRUE(shownTexts(rig->item(u"RemoteDetails"_s)).contains(u"Private"_s));
    EXPECT_TRUE(shownTexts(rig->item(u"RemoteDetails"_s)).contains(u"main"_s));
    EXPECT_EQ(rig->item(u"DetailsViewButton"_s)->property("text").toString(), u"View on GitLab"_s);

    ASSERT_TRUE(doubleClick(shopRow, u"alice/shop's row"_s));
    ASSERT_TRUE(runUntil([&] { return hosted.page.clone()->isCloneDialogOpen(); }));
    EXPECT_EQ(hosted.page.clone()->cloneTitle(), u"alice/shop"_s);
}

TEST_F(RepositoriesPageTest, WithoutAnAccountTheSectionSaysWhereToAddOne)
{
    finish(hosted.accounts.port->removeAsync(hosted.groups().value(0)->account().id, {}));
    hosted.read();
    rig->settle();
    EXPECT_TRUE(hosted.groups().isEmpty());
    EXPECT_EQ(rig->items(u"AccountScopeButton"_s).size(), 0);
    EXPECT_EQ(rig->text(u"AccountsHint"_s),
        u"Add a GitHub or GitLab account in Settings → Integrations to list and clone its repositories here."_s);
    ASSERT_TRUE(rig->click(u"LocalRepositoriesButton"_s));
    EXPECT_TRUE(visible(u"AccountsHint"_s));
    EXPECT_TRUE(rig->click(u"AddAccountButton"_s));
}

} // namespace
} // namespace Orvo::Tests
