// The repository details dialog in the composed window, offscreen, driven by real clicks: More → Repository details
// opens it over a real repository, it reads the repository again on every opening, Close closes it, and a person row
// closes it and searches the history for that person's e-mail address.

#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Details/RepositoryDetailsViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Navigation/Navigator.h"

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

class RepositoryDetailsDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"main"_s });
        folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        commitAs(u"b.txt"_s, u"Bea Stone <bea@example.org>"_s);
        rig.remember(folder.root());
        rig.composition->show();
        ASSERT_TRUE(runUntil([&] {
            return rig.shell().repository()->hasRepository() && !rig.shell().repository()->isBusy()
                && rig.shell().dialogs().repositoryDetails != nullptr && rig.shell().showsRepositoryActions();
        }));
        rig.window().window().requestActivate();
        settleWindow(rig.window().window());
    }

    void commitAs(const QString& file, const QString& author) const
    {
        folder.write(file, file.toUtf8() + "\n");
        folder.git({ u"add"_s, file });
        folder.git({ u"commit"_s, u"-q"_s, u"--author"_s, author, u"-m"_s, u"Add "_s + file });
    }

    bool isOpen() const { return rig.item(u"RepositoryDetailsOverlay"_s)->property("isOpen").toBool(); }
    // A part of the dialog: the repository page's details pane names some of its parts alike.
    QQuickItem* part(const QString& name) const { return findItem(rig.item(u"RepositoryDetailsOverlay"_s), name); }

    // More, then Repository details; true once the overview is shown.
    bool openFromMore() const
    {
        EXPECT_TRUE(rig.click(u"MoreButton"_s));
        QQuickItem* entry = rig.item(u"RepositoryDetailsMenuItem"_s);
        if (!runUntil([&] { return entry->isVisible() && entry->height() > 0 && entry->isEnabled(); }))
            return false;
        EXPECT_TRUE(click(entry, u"RepositoryDetailsMenuItem"_s));
        return runUntil([&] { return isOpen() && part(u"DetailsOverview"_s)->isVisible(); });
    }

    // The person rows shown, their accessible names in order.
    QStringList people() const
    {
        QStringList names;
        QQuickItem* list = part(u"PeopleList"_s);
        for (QQuickItem* row : list->childItems())
            if (row->isVisible() && row->property("toolTip").isValid())
                names.append(row->property("accessibleName").toString());
        return names;
    }

    QQuickItem* personRow(const QString& name) const
    {
        for (QQuickItem* row : part(u"PeopleList"_s)->childItems())
            if (row->property("accessibleName").toString() == name)
                return row;
        return nullptr;
    }

    TestRepository folder;
    ShellWindowRig rig;
};

TEST_F(RepositoryDetailsDialogTest, ReadsAgainOnEveryOpeningAndAPersonRowSearchesTheirCommits)
{
    ASSERT_TRUE(openFromMore());
    EXPECT_EQ(rig.item(u"RepositoryDetailsOverlay"_s)->property("title").toString(), u"Repository details"_s);
    EXPECT_EQ(part(u"DetailsPath"_s)->property("text").toString(), folder.root());
    EXPECT_EQ(part(u"DetailsCommits"_s)->property("text").toString().section(u' ', 0, 1), u"2 commits"_s);
    EXPECT_EQ(people().size(), 2) << people().join(u", "_s).toStdString();
    EXPECT_TRUE(people().contains(u"Bea Stone"_s));
    EXPECT_FALSE(shownTexts(part(u"FactColumns"_s)).isEmpty());

    ASSERT_TRUE(rig.click(u"CloseRepositoryDetailsButton"_s));
    ASSERT_TRUE(runUntil([&] { return !isOpen(); }));

    // A third person commits while it is closed: the next opening shows them.
    commitAs(u"c.txt"_s, u"Cai Moss <cai@example.org>"_s);
    ASSERT_TRUE(openFromMore());
    EXPECT_TRUE(runUntil([&] { return people().size() == 3; })) << people().join(u", "_s).toStdString();
    EXPECT_EQ(part(u"DetailsCommits"_s)->property("text").toString().section(u' ', 0, 1), u"3 commits"_s);

    QQuickItem* cai = personRow(u"Cai Moss"_s);
    ASSERT_NE(cai, nullptr);
    EXPECT_EQ(cai->property("toolTip").toString(), u"Find their commits in the search"_s);
    ASSERT_TRUE(click(cai, u"Cai Moss"_s));
    ASSERT_TRUE(runUntil([&] { return !isOpen(); }));
    EXPECT_TRUE(runUntil([&] {
        return rig.shell().history() != nullptr && rig.shell().history()->searchQuery() == u"cai@example.org"_s;
    }));
    EXPECT_EQ(rig.shell().navigator()->section(), Domain::WorkspaceSection::Search);
}

} // namespace
} // namespace Orvo::Tests
