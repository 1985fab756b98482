// The file status page over the real view models of a repository git left stopped in each of its operations: the
// banner that names the operation and leads to its page, the conflict rows' link to the same page, and the commit
// area folded away while the operation's page takes its place. Real clicks on the offscreen window.

#include "Application/Live/RepositoryStates.h"
#include "Desktop/Views/ViewRig.h"
#include "ViewModels/Merge/MergeRig.h"
#include "ViewModels/Shell/ShellViewModel.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using Domain::WorkspaceSection;

// The accessible name an item carries (its attached Accessible.name), or the empty text.
QString accessibleName(const QQuickItem* item)
{
    if (!item)
        return QString();
    for (const QObject* child : item->children())
        if (QLatin1StringView(child->metaObject()->className()) == QLatin1StringView("QQuickAccessibleAttached"))
            return child->property("name").toString();
    return QString();
}

struct OperationCase {
    RepositoryState state;
    // The operation's page, or none when the state has none.
    std::optional<WorkspaceSection> section;
    QString lead;
    QString banner;
    QString openText;
    QString icon;
    QString resolveText;
};

void PrintTo(const OperationCase& operation, std::ostream* out)
{
    *out << stateName(operation.state);
}

class OperationBannerTest : public testing::TestWithParam<OperationCase> { };

TEST_P(OperationBannerTest, TheBannerAndTheConflictLinkLeadToTheOperationsPageWhileTheCommitAreaFolds)
{
    const OperationCase& operation = GetParam();
    TestRepository folder;
    folder.commitFile(u"a.txt"_s, "a\n", u"First"_s);
    bringTo(folder, operation.state);
    folder.git({ u"status"_s });
    MergeRig merge(folder);
    ViewRig rig(u"FileStatusView"_s, { { u"page"_s, QVariant::fromValue(merge.shell.shell->fileStatusPage()) } },
        QSize(1100, 700));
    rig.settle();
    const bool hasView = operation.section.has_value();

    QQuickItem* banner = rig.item(u"MergeConflictsBanner"_s);
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->isVisible(), hasView);
    EXPECT_EQ(rig.item(u"CommitPanels"_s)->property("isSecondPaneCollapsed").toBool(), hasView);
    EXPECT_EQ(rig.item(u"ComposerPanel"_s)->isVisible(), !hasView);
    if (!hasView) {
        EXPECT_FALSE(rig.item(u"ConflictGroup"_s)->isVisible());
        EXPECT_GT(rig.item(u"Composer"_s)->height(), 0);
        return;
    }
    EXPECT_DOUBLE_EQ(rig.item(u"ComposerPanel"_s)->height(), 0);
    EXPECT_EQ(rig.text(u"MergeConflictsLead"_s), operation.lead);
    EXPECT_EQ(rig.text(u"MergeConflictsText"_s), operation.banner);
    QQuickItem* open = rig.item(u"OpenMergeViewButton"_s);
    EXPECT_EQ(open->property("text").toString(), operation.openText);
    EXPECT_EQ(accessibleName(open), operation.openText);
    EXPECT_EQ(rig.item(u"OpenMergeViewIcon"_s)->property("kind").toString(), operation.icon);

    // The banner's button only switches the section: the conflict selection stays as it was (none). A read that
    // lands selects the first conflict, and the watcher may still bring one after the reads above, so the
    // selection is cleared just before the click, and a click during which a read landed is made again from the
    // file status page: the selection is checked after a click that nothing else touched.
    merge.refresh();
    int applied = 0;
    const QObject counting;
    QObject::connect(
        &merge.repository(), &Application::Repository::snapshotApplied, &counting, [&applied] { ++applied; });
    bool untouched = false;
    for (int attempt = 0; attempt < 5 && !untouched; ++attempt) {
        merge.shell.navigator.showFileStatus();
        rig.settle();
        const int before = applied;
        merge.resolution().setSelectedConflict(std::nullopt);
        ASSERT_TRUE(rig.click(u"OpenMergeViewButton"_s));
        EXPECT_EQ(merge.shell.navigator.section(), operation.section);
        untouched = applied == before;
        if (untouched) {
            EXPECT_EQ(merge.selectedConflictPath(), QString());
        }
    }
    ASSERT_TRUE(untouched) << "a read landed during every click";

    // The conflict row's link selects its file and goes to the same page.
    merge.shell.navigator.showFileStatus();
    rig.settle();
    ASSERT_EQ(rig.items(u"ConflictGroupRow"_s).size(), 1);
    QQuickItem* link = rig.item(u"ConflictGroupResolve"_s);
    EXPECT_EQ(link->property("text").toString(), operation.resolveText);
    ASSERT_TRUE(rig.click(u"ConflictGroupResolve"_s));
    EXPECT_EQ(merge.shell.navigator.section(), operation.section);
    EXPECT_EQ(merge.selectedConflictPath(), u"a.txt"_s);
}

INSTANTIATE_TEST_SUITE_P(States, OperationBannerTest,
    testing::Values(OperationCase { .state = RepositoryState::Clean, .section = std::nullopt },
        OperationCase { .state = RepositoryState::Merging,
            .section = WorkspaceSection::Merge,
            .lead = u"Merge in progress:"_s,
            .banner = u"1 file is still in conflict. Conflicts are resolved in the merge view, not here."_s,
            .openText = u"Open merge view"_s,
            .icon = u"merge"_s,
            .resolveText = u"Resolve in merge view →"_s },
        OperationCase { .state = RepositoryState::Rebasing,
            .section = WorkspaceSection::Rebase,
            .lead = u"Rebase in progress:"_s,
            .banner = u"commit 1 of 1 has 1 file in conflict. Conflicts are resolved in the rebase view, not here."_s,
            .openText = u"Open rebase view"_s,
            .icon = u"rebase"_s,
            .resolveText = u"Resolve in rebase view →"_s },
        OperationCase { .state = RepositoryState::CherryPicking,
            .section = WorkspaceSection::Pick,
            .lead = u"Cherry-pick in progress:"_s,
            .banner = u"1 file is in conflict. Conflicts are resolved in the cherry-pick view, not here."_s,
            .openText = u"Open cherry-pick view"_s,
            .icon = u"merge"_s,
            .resolveText = u"Resolve in cherry-pick view →"_s },
        OperationCase { .state = RepositoryState::Reverting,
            .section = WorkspaceSection::Pick,
            .lead = u"Revert in progress:"_s,
            .banner = u"1 file is in conflict. Conflicts are resolved in the revert view, not here."_s,
            .openText = u"Open revert view"_s,
            .icon = u"merge"_s,
            .resolveText = u"Resolve in revert view →"_s },
        OperationCase { .state = RepositoryState::StashConflicts,
            .section = WorkspaceSection::Conflicts,
            .lead = u"Conflict resolution:"_s,
            .banner = u"1 file is in conflict. Conflicts are resolved in the conflict view, not here."_s,
            .openText = u"Open conflict view"_s,
            .icon = u"merge"_s,
            .resolveText = u"Resolve in conflict view →"_s }),
    [](const testing::TestParamInfo<OperationCase>& info) { return stateName(info.param.state); });

} // namespace
} // namespace Orvo::Tests
