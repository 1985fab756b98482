// Adding a folder the list refuses, in the composed window: the reason shows in the list, where the folder was
// being added, and not under the details of the repository that happens to be selected.

#include "Desktop/Views/ShellWindowRig.h"
#include "Domain/Presentation/WorkspaceSections.h"
#include "Support/TestRepository.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/Navigation/Navigator.h"
#include "ViewModels/Repositories/CatalogState.h"
#include "ViewModels/Repositories/LocalRepositoriesViewModel.h"
#include "ViewModels/Repositories/RepositoryCatalogViewModel.h"

#include <QQuickWindow>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

class RefusedAddition : public ::testing::Test {
protected:
    RefusedAddition()
    {
        listed.commitFile(u"a.txt"_s, "a\n", u"First"_s);
        rig.composition->show();
        window().requestActivate();
        if (!runUntil([&] { return rig.shell().navigator()->section() == Domain::WorkspaceSection::Repositories; }))
            throw std::runtime_error("the repository list did not show");
        settleWindow(window());
        add(listed.root());
        if (catalog().state()->selectedLocal() == nullptr)
            throw std::runtime_error("the working copy was not listed");
    }
    QQuickWindow& window() const { return rig.window().window(); }
    ViewModels::RepositoryCatalogViewModel& catalog() const { return *rig.shell().catalog(); }
    // "New" on the tool bar, the folder picker answering with the folder.
    void add(const QString& folder)
    {
        rig.storage->folderAnswer = { QUrl::fromLocalFile(folder) };
        const qsizetype asked = rig.storage->calls.size();
        // The list is read again each time it is shown; its commands wait for the read.
        QQuickItem* button = rig.item(u"NewRepositoryButton"_s);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(runUntil([&] { return button->isVisible() && button->isEnabled(); }));
        ASSERT_TRUE(rig.click(u"NewRepositoryButton"_s));
        auto* command = qobject_cast<ViewModels::AsyncCommand*>(catalog().local()->addRepositoryCommand());
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(runUntil([&] { return rig.storage->calls.size() > asked && !command->isRunning(); }));
        settleWindow(window());
    }
    QString shown(const QString& name) const { return rig.shownText(name); }

    TestRepository listed = TestRepository::inFolderNamed(u"listed"_s);
    TestRepository bare = TestRepository::bare();
    ShellWindowRig rig;
};

TEST_F(RefusedAddition, ABareRepositorySaysWhyInTheListAndNothingUnderTheSelectedRepository)
{
    const QString before = shown(u"LocalDetailsMessage"_s);

    add(bare.root());

    EXPECT_EQ(shown(u"LocalAdditionMessage"_s),
        u"This folder is a bare repository, which has no working tree. Add a working copy of it instead."_s);
    EXPECT_EQ(shown(u"LocalDetailsMessage"_s), before);
    EXPECT_EQ(shown(u"DetailsName"_s), u"listed"_s);
    EXPECT_EQ(catalog().local()->property("localCountText").toString(), u"1"_s);

    // The next folder that is listed takes the reason away.
    add(listed.root());
    EXPECT_EQ(shown(u"LocalAdditionMessage"_s), QString());
}

// The reason belongs to the addition it came from: the next folder added replaces it, also one the list asks to
// initialise, whose question says why itself.
TEST_F(RefusedAddition, TheNextFolderAddedTakesTheReasonAwayEvenWhenItIsNoRepository)
{
    add(bare.root());
    ASSERT_EQ(shown(u"LocalAdditionMessage"_s),
        u"This folder is a bare repository, which has no working tree. Add a working copy of it instead."_s);

    QTemporaryDir plain;
    add(plain.path());
    QQuickItem* card = rig.item(u"InitializationCard"_s);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(runUntil([&] { return card->isVisible(); }));
    EXPECT_EQ(shown(u"LocalAdditionMessage"_s), QString());
}

} // namespace
} // namespace Orvo::Tests
