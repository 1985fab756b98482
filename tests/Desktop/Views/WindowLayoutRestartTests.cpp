// What the window keeps it keeps: the layout changed in one run is what the next run shows, and what the run after
// that shows again. Each run starts the whole window over the same data folder with the last repository open, so
// every page that binds the layout is built and laid out while the saved layout loads; the layout file holds the
// same record after every run.

#include "Application/Live/LayoutPreferences.h"
#include "Application/Shell/Workbench.h"
#include "Application/Sync/AutoFetchModel.h"
#include "Desktop/Themes/AppThemes.h"
#include "Desktop/Themes/Theme.h"
#include "Desktop/Views/ShellWindowRig.h"
#include "Support/TestRepository.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

namespace Orvo::Tests {
namespace {

using namespace Qt::StringLiterals;
using Application::LayoutPreferences;

// One member of the saved layout: its name in the layout file, a value away from its default, how a run changes it,
// what the preferences hold, and the window's item and property that show it (none: shown elsewhere).
struct Member {
    const char* name;
    double value;
    std::function<void(LayoutPreferences&, double)> set;
    std::function<double(LayoutPreferences&)> held;
    const char* item;
    const char* property;
};

void PrintTo(const Member& member, std::ostream* out)
{
    *out << member.name;
}

// Every member, each with a value no view would give it by itself.
const QList<Member>& members()
{
    static const QList<Member> all {
        { "Mode", 1, [](LayoutPreferences& on, double v) { on.setDiffMode(static_cast<int>(v)); },
            [](LayoutPreferences& on) { return double(on.diffMode()); }, "FileDiffView", "mode" },
        { "SplitRatio", 0.375, [](LayoutPreferences& on, double v) { on.setDiffSplitRatio(v); },
            [](LayoutPreferences& on) { return on.diffSplitRatio(); }, "FileDiffView", "splitRatio" },
        { "FilesRatio", 0.25, [](LayoutPreferences& on, double v) { on.setDiffFilesRatio(v); },
            [](LayoutPreferences& on) { return on.diffFilesRatio(); }, "StatusFilePanels", "ratio" },
        { "Theme", 3, [](LayoutPreferences& on, double v) { on.setThemeIndex(static_cast<int>(v)); },
            [](LayoutPreferences& on) { return double(on.themeIndex()); }, nullptr, nullptr },
        { "HistoryRatio", 0.625, [](LayoutPreferences& on, double v) { on.setHistoryPanelRatio(v); },
            [](LayoutPreferences& on) { return on.historyPanelRatio(); }, "HistoryPanels", "ratio" },
        { "StageRatio", 0.75, [](LayoutPreferences& on, double v) { on.setStagePanelRatio(v); },
            [](LayoutPreferences& on) { return on.stagePanelRatio(); }, "StagePanels", "ratio" },
        { "CommitRatio", 0.875, [](LayoutPreferences& on, double v) { on.setCommitPanelRatio(v); },
            [](LayoutPreferences& on) { return on.commitPanelRatio(); }, "CommitPanels", "ratio" },
        { "AutoFetch", 15, [](LayoutPreferences& on, double v) { on.setAutoFetchMinutes(static_cast<int>(v)); },
            [](LayoutPreferences& on) { return double(on.autoFetchMinutes()); }, nullptr, nullptr },
        { "MessageHeight", 140.5, [](LayoutPreferences& on, double v) { on.setCommitMessageHeight(v); },
            [](LayoutPreferences& on) { return on.commitMessageHeight(); }, "CommitDetailsPanels", "firstPaneLength" },
    };
    return all;
}

// The layout file's record when every member holds its changed value: the defaults where a member was not changed.
QString changedRecord(const QList<Member>& changed)
{
    QJsonObject record { { u"Mode"_s, 0 }, { u"SplitRatio"_s, 0.5 }, { u"FilesRatio"_s, 0.36 }, { u"Theme"_s, 0 },
        { u"HistoryRatio"_s, 0.45 }, { u"StageRatio"_s, 0.5 }, { u"CommitRatio"_s, 1.0 }, { u"AutoFetch"_s, 1 },
        { u"MessageHeight"_s, -1.0 } };
    for (const Member& member : changed)
        record.insert(QLatin1String(member.name), member.value);
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

bool contains(const QList<Member>& changed, const char* name)
{
    return std::any_of(
        changed.cbegin(), changed.cend(), [name](const Member& member) { return std::string(member.name) == name; });
}

class WindowLayoutRestart : public ::testing::TestWithParam<QList<Member>> {
protected:
    WindowLayoutRestart() { repository.commitFile(u"a.txt"_s, "a\n", u"First"_s); }
    ~WindowLayoutRestart() override { Desktop::Theme::current().setVariant(Desktop::AppThemes::Default); }

    // A run of the window over the data folder, the last repository open and the start's saves written.
    std::unique_ptr<ShellWindowRig> start() const
    {
        Desktop::Theme::current().setVariant(Desktop::AppThemes::Default);
        auto rig = std::make_unique<ShellWindowRig>(data.path());
        rig->remember(repository.root());
        rig->composition->show();
        EXPECT_TRUE(runUntil(
            [&] { return rig->shell().repository()->hasRepository() && !rig->shell().repository()->isBusy(); }));
        settleWindow(rig->window().window());
        ShellWindowRig::settle(layout(*rig).pendingSaveAsync());
        return rig;
    }

    static LayoutPreferences& layout(const ShellWindowRig& rig)
    {
        return rig.composition->shell().workbench().layout();
    }

    // The layout file's record as compact JSON (members in name order), or "none".
    QString saved() const
    {
        QFile file(data.filePath(u"Orvo/settings.json.diff.json"_s));
        if (!file.open(QIODevice::ReadOnly))
            return u"none"_s;
        return QString::fromUtf8(
            QJsonDocument(QJsonDocument::fromJson(file.readAll()).object()).toJson(QJsonDocument::Compact));
    }

    // What the run shows of every member: the preferences, the page that binds it, the theme and the fetch timer.
    static void expectShown(const ShellWindowRig& rig, const Member& member, const char* run)
    {
        SCOPED_TRACE(std::string(run) + ", " + member.name);
        EXPECT_EQ(member.held(layout(rig)), member.value);
        if (member.item != nullptr) {
            QQuickItem* const item = rig.item(QLatin1String(member.item));
            ASSERT_NE(item, nullptr) << member.item;
            EXPECT_EQ(item->property(member.property).toDouble(), member.value) << member.item;
        }
    }

    TestRepository repository;
    QTemporaryDir data;
};

TEST_P(WindowLayoutRestart, TheChangedLayoutIsShownAndKeptByTheNextTwoRuns)
{
    const QList<Member>& changed = GetParam();
    {
        const std::unique_ptr<ShellWindowRig> first = start();
        for (const Member& member : changed)
            member.set(layout(*first), member.value);
    }
    ASSERT_EQ(saved(), changedRecord(changed));

    for (const char* run : { "second run", "third run" }) {
        SCOPED_TRACE(run);
        {
            const std::unique_ptr<ShellWindowRig> rig = start();
            // The start read the file and wrote nothing over it.
            EXPECT_EQ(saved(), changedRecord(changed));
            for (const Member& member : changed)
                expectShown(*rig, member, run);
            // The theme and the automatic fetch show outside the pages.
            if (contains(changed, "Theme")) {
                EXPECT_EQ(Desktop::Theme::current().actualVariant(), Desktop::AppThemes::Dark);
            }
            if (contains(changed, "AutoFetch")) {
                EXPECT_EQ(rig->composition->shell().workbench().autoFetch().interval(),
                    Domain::AutoFetchInterval::FifteenMinutes);
            }
        }
        EXPECT_EQ(saved(), changedRecord(changed));
    }
}

// Every member changed at once, and the theme alone, the commit message height left not set (the pane that takes its
// length on its first size must not write the defaults over the theme).
QList<Member> only(const char* name)
{
    for (const Member& member : members())
        if (member.name == std::string(name))
            return { member };
    return {};
}

INSTANTIATE_TEST_SUITE_P(Layouts, WindowLayoutRestart, ::testing::Values(members(), only("Theme")),
    [](const ::testing::TestParamInfo<QList<Member>>& info) {
        return info.param.size() == 1 ? std::string(info.param.front().name) : std::string("EveryMember");
    });

} // namespace
} // namespace Orvo::Tests
