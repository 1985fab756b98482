// The commit details panel alone over the head-less shell's real view models, driven by real clicks: the invitation
// while nothing is chosen, and a stash previewed as a commit, whose title stands above its id and whose Apply and
// Drop take the place of the commit actions until a commit is chosen again.

#include "Desktop/Views/ViewRig.h"
#include "Support/TestRepository.h"
#include "ViewModels/Commands/AsyncCommand.h"
#include "ViewModels/History/CommitDetailsViewModel.h"
#include "ViewModels/History/HistoryViewModel.h"
#include "ViewModels/Shell/ShellRig.h"
#include "ViewModels/Stash/StashViewModel.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;

// main: a.txt committed as "a", then changed to "stashed" and stashed with the message "only".
TestRepository stashedRepository()
{
    TestRepository folder;
    folder.git({ u"checkout"_s, u"-q"_s, u"-b"_s, u"main"_s });
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    folder.write(u"a.txt"_s, "stashed\n");
    folder.git({ u"stash"_s, u"push"_s, u"-q"_s, u"-m"_s, u"only"_s });
    return folder;
}

class CommitDetailsPanelTest : public testing::Test {
protected:
    CommitDetailsPanelTest()
    {
        shell.open(folder.root());
        if (!shell.repository().hasRepository() || !shell.current.history || !shell.current.stash)
            throw std::runtime_error("the repository did not open with its history and stashes");
        rig = std::make_unique<ViewRig>(u"CommitDetailsPanel"_s,
            QVariantMap { { u"history"_s, QVariant::fromValue(shell.current.history) },
                { u"files"_s, QVariant::fromValue(shell.current.files) },
                { u"blame"_s, QVariant::fromValue(shell.current.blame) },
                { u"stash"_s, QVariant::fromValue(shell.current.stash) } },
            QSize(1000, 700));
    }

    ViewModels::StashViewModel& stash() const { return *shell.current.stash; }
    ViewModels::CommitDetailsViewModel& details() const { return *shell.current.history->details(); }
    bool shows(const QString& name) const
    {
        settleWindow(rig->window());
        QQuickItem* found = rig->item(name);
        return found && found->isVisible() && found->width() > 0;
    }
    void waitForDetails(const QString& heading) const
    {
        if (!runUntil([&] { return !details().isBusy() && details().panel()->heading() == heading; }))
            throw std::runtime_error("the details did not show " + heading.toStdString());
        settleWindow(rig->window());
    }

    TestRepository folder = stashedRepository();
    HeadlessShell shell;
    std::unique_ptr<ViewRig> rig;
};

TEST_F(CommitDetailsPanelTest, AStashPreviewShowsItsTitleAndOffersApplyAndDropInPlaceOfTheCommitActions)
{
    EXPECT_TRUE(shows(u"CommitDetailsEmpty"_s));
    EXPECT_EQ(shownTexts(rig->item(u"CommitDetailsEmpty"_s)),
        (QStringList { u"Select a commit to explore"_s, u"Its files and changes will appear here."_s }));
    ASSERT_TRUE(runUntil([&] { return stash().rows().size() == 1; }));

    finish(static_cast<ViewModels::AsyncCommand*>(stash().previewCommand())
               ->executeAsync(QVariant::fromValue(stash().rows().front())));
    const QString stashCommit = folder.git({ u"rev-parse"_s, u"stash@{0}"_s }).text();
    waitForDetails(stashCommit);

    EXPECT_FALSE(shows(u"CommitDetailsEmpty"_s));
    EXPECT_TRUE(shows(u"StashPreviewTitle"_s));
    EXPECT_EQ(rig->text(u"StashPreviewTitle"_s), u"Stash stash@{0} · only"_s);
    EXPECT_EQ(rig->text(u"CommitHeading"_s), stashCommit);
    EXPECT_FALSE(shows(u"CommitActionsButton"_s));
    for (const auto& [button, label] :
        { std::pair(u"ApplyStashButton"_s, u"Apply"_s), { u"DropStashButton"_s, u"Drop"_s } }) {
        EXPECT_TRUE(shows(button)) << button.toStdString();
        EXPECT_EQ(rig->text(button), label);
    }

    // Drop asks first; the entry stays until the question is answered.
    ASSERT_TRUE(click(rig->item(u"DropStashButton"_s), u"DropStashButton"_s));
    EXPECT_TRUE(stash().drop()->isOpen());
    EXPECT_EQ(stash().drop()->text(), u"Remove stash@{0} · only"_s);
    stash().drop()->close();

    // Apply brings the change back and keeps the entry.
    ASSERT_TRUE(click(rig->item(u"ApplyStashButton"_s), u"ApplyStashButton"_s));
    ASSERT_TRUE(runUntil([&] {
        // git rewrites the file while the apply runs: it is read once the apply has ended.
        return !stash().applyCommand()->isRunning() && QFileInfo::exists(folder.root() + u"/a.txt"_s)
            && folder.read(u"a.txt"_s) == "stashed\n";
    }));
    EXPECT_EQ(folder.git({ u"stash"_s, u"list"_s, u"--format=%gs"_s }).text(), u"On main: only"_s);

    // Choosing a commit ends the preview: the commit actions come back.
    shell.current.history->model().setSelected(Domain::HistoryCommit { .id = folder.head() });
    waitForDetails(folder.head());
    EXPECT_FALSE(shows(u"StashPreviewTitle"_s));
    EXPECT_FALSE(shows(u"StashActions"_s));
    EXPECT_TRUE(shows(u"CommitActionsButton"_s));
}

} // namespace
} // namespace Orvo::Tests
