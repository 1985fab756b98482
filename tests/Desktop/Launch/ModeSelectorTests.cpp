/*
 * Checks how the command line and environment choose a launch mode, and how that mode chooses the
 * application's file paths. The selection cases pass a lookup function instead of the real
 * environment, so the test also sees which variables were asked for. The path cases start from a
 * finished LaunchMode and a data folder, and expect either a full set of paths or an empty
 * AppPaths. The text form of a mode is pinned by a test of its own.
 */
#include "Desktop/Launch/ModeSelector.h"
#include "Desktop/Platform/AppPaths.h"

#include "Support/CaseNames.h"

#include <QHash>

#include <gtest/gtest.h>

#include <ostream>

namespace Orvo::Desktop {

// Stands in the namespace of LaunchMode because GoogleTest finds PrintTo by argument-dependent
// lookup; inside Orvo::Tests it would not be found, and a failed comparison would not show the
// readable form.
void PrintTo(const LaunchMode& mode, std::ostream* out)
{
    *out << mode.toString().toStdString();
}

} // namespace Orvo::Desktop

namespace Orvo::Tests {
namespace {

using Desktop::AppPaths;
using Desktop::LaunchKind;
using Desktop::LaunchMode;

struct SelectionCase {
    std::string name;
    QStringList arguments;
    // The variables that are set; a name not in here is reported to the selector as unset, not as
    // empty.
    QHash<QString, QString> environment;
    LaunchMode expected;
};

void PrintTo(const SelectionCase& selection, std::ostream* out)
{
    *out << selection.name;
}

class ModeSelection : public testing::TestWithParam<SelectionCase> { };

TEST_P(ModeSelection, SelectsTheKindAndTheFlags)
{
    const SelectionCase& selection = GetParam();
    // Collects each variable name the selector looks up, so that a variable read without need
    // fails the test even when the resulting mode is right.
    QStringList asked;
    const LaunchMode mode = Desktop::ModeSelector::select(selection.arguments, [&](const QString& name) {
        asked.append(name);
        return selection.environment.contains(name) ? std::optional(selection.environment.value(name)) : std::nullopt;
    });
    EXPECT_EQ(mode, selection.expected);
    // isProbeCommand sees the arguments alone, while ORVO_ASKPASS can override the kind they give.
    // The two answers are therefore compared only where that variable is absent.
    if (!selection.environment.contains(QStringLiteral("ORVO_ASKPASS"))) {
        EXPECT_EQ(Desktop::ModeSelector::isProbeCommand(selection.arguments), mode.kind == LaunchKind::Probe);
    }
    // The probe settings variable is read only in a probe or smoke run.
    EXPECT_EQ(asked.contains(QStringLiteral("ORVO_PROBE_SETTINGS")), selection.expected.isProbeMode);
}

// Also given to cases that expect no settings path, such as the plain UI start, to show that the
// variable alone changes nothing.
const QHash<QString, QString> probeSettings { { QStringLiteral("ORVO_PROBE_SETTINGS"), QStringLiteral("/f/s.json") } };
// Holds the settings path too, since askpass replaces only the kind: with "--ui-probe" the probe
// flags and the path are still filled in.
const QHash<QString, QString> askPass { { QStringLiteral("ORVO_ASKPASS"), QStringLiteral("1") },
    { QStringLiteral("ORVO_PROBE_SETTINGS"), QStringLiteral("/f/s.json") } };

// Two rules meet here. The "--ui-..." flags count at any position, so "/some/folder --ui-smoke" is
// a smoke run, while another word ending in "-probe" makes a probe only as the first argument,
// known or not. Both are matched by exact case. LaunchKind::Probe does not imply isProbeMode:
// "--nope-probe" leaves it false, and "--vault-probe --ui-smoke" has it true through the flag.
// "--ui-auth-smoke" switches on runUiSmoke as well.
INSTANTIATE_TEST_SUITE_P(Arguments, ModeSelection,
    testing::Values(SelectionCase { "NothingIsTheUi", {}, probeSettings, LaunchMode { .kind = LaunchKind::Ui } },
        SelectionCase { "AskPassWinsOverAProbe", { QStringLiteral("--vault-probe") }, askPass,
            LaunchMode { .kind = LaunchKind::AskPass } },
        SelectionCase { "AskPassWinsOverTheUiProbe", { QStringLiteral("--ui-probe") }, askPass,
            LaunchMode { .kind = LaunchKind::AskPass,
                .isProbeMode = true,
                .attachUiProbe = true,
                .probeSettingsPath = QStringLiteral("/f/s.json") } },
        SelectionCase { "UiProbeAlone", { QStringLiteral("--ui-probe") }, probeSettings,
            LaunchMode { .kind = LaunchKind::Ui,
                .isProbeMode = true,
                .attachUiProbe = true,
                .probeSettingsPath = QStringLiteral("/f/s.json") } },
        SelectionCase { "UiProbeWithoutSettings", { QStringLiteral("--ui-probe") }, {},
            LaunchMode { .kind = LaunchKind::Ui, .isProbeMode = true, .attachUiProbe = true } },
        SelectionCase { "UiAuthSmoke", { QStringLiteral("--ui-auth-smoke") }, probeSettings,
            LaunchMode { .kind = LaunchKind::Ui,
                .isProbeMode = true,
                .runUiSmoke = true,
                .runUiAuthSmoke = true,
                .probeSettingsPath = QStringLiteral("/f/s.json") } },
        SelectionCase { "FlagAfterAnotherArgument", { QStringLiteral("/some/folder"), QStringLiteral("--ui-smoke") },
            {}, LaunchMode { .kind = LaunchKind::Ui, .isProbeMode = true, .runUiSmoke = true } },
        SelectionCase { "FlagInUpperCaseIsNoFlag", { QStringLiteral("/some/folder"), QStringLiteral("--UI-SMOKE") },
            probeSettings, LaunchMode { .kind = LaunchKind::Ui } },
        SelectionCase { "UiProbeInUpperCaseFirstIsNeitherFlagNorProbe", { QStringLiteral("--UI-PROBE") }, probeSettings,
            LaunchMode { .kind = LaunchKind::Ui } },
        SelectionCase { "ProbeThenUiSmoke", { QStringLiteral("--vault-probe"), QStringLiteral("--ui-smoke") }, {},
            LaunchMode { .kind = LaunchKind::Probe, .isProbeMode = true, .runUiSmoke = true } },
        SelectionCase { "UnknownProbeWordIsAProbe", { QStringLiteral("--nope-probe") }, {},
            LaunchMode { .kind = LaunchKind::Probe } },
        SelectionCase { "ProbeWordSecondIsTheUi", { QStringLiteral("x"), QStringLiteral("--vault-probe") }, {},
            LaunchMode { .kind = LaunchKind::Ui } },
        SelectionCase { "ProbeWordInUpperCaseIsTheUi", { QStringLiteral("--VAULT-PROBE") }, {},
            LaunchMode { .kind = LaunchKind::Ui } }),
    CaseName());

// Members left out of the initializer still appear, as False, and booleans are written with a
// capital letter.
TEST(LaunchModeTest, TextFormNamesEveryMemberInOrder)
{
    EXPECT_EQ((LaunchMode { .kind = LaunchKind::Ui,
                   .isProbeMode = true,
                   .attachUiProbe = true,
                   .probeSettingsPath = QStringLiteral("/f/s.json") })
                  .toString(),
        QStringLiteral("LaunchMode { Kind = Ui, IsProbeMode = True, AttachUiProbe = True, RunUiSmoke = False, "
                       "RunUiAuthSmoke = False, ProbeSettingsPath = /f/s.json }"));
}

struct PathsCase {
    std::string name;
    LaunchMode mode;
    // The folder of the user's application data; it must be absolute for any path to come out of
    // it.
    QString localApplicationData;
    AppPaths expected;
};

void PrintTo(const PathsCase& paths, std::ostream* out)
{
    *out << paths.name;
}

class SettingsPaths : public testing::TestWithParam<PathsCase> { };

// Compares all the paths at once, so a case expecting an empty AppPaths fails if even one path is
// filled in.
TEST_P(SettingsPaths, LieBesideTheSettingsFile)
{
    EXPECT_EQ(AppPaths::resolve(GetParam().mode, GetParam().localApplicationData), GetParam().expected);
}

// The upper-case folder in "/F/s.json" must come through unchanged in every derived path.
const LaunchMode probeRun {
    .isProbeMode = true, .attachUiProbe = true, .probeSettingsPath = QStringLiteral("/F/s.json")
};

// The layout file takes the whole settings file name and appends to it, so "/F/s.json" gives
// "/F/s.json.diff.json"; the others have fixed names in the same folder. A probe run with an
// absent or empty settings path gets no paths at all, although a usable user folder is passed:
// falling back to it would let a probe touch the user's own settings. A relative or empty data
// folder gives no paths either.
INSTANTIATE_TEST_SUITE_P(Modes, SettingsPaths,
    testing::Values(PathsCase { "UserFolder", LaunchMode {}, QStringLiteral("/home/me/.local/share"),
                        AppPaths {
                            .settingsFile = QStringLiteral("/home/me/.local/share/Orvo/settings.json"),
                            .accountsFile = QStringLiteral("/home/me/.local/share/Orvo/accounts.json"),
                            .repositoriesFile = QStringLiteral("/home/me/.local/share/Orvo/repositories.json"),
                            .gitChoiceFile = QStringLiteral("/home/me/.local/share/Orvo/git.json"),
                            .layoutFile = QStringLiteral("/home/me/.local/share/Orvo/settings.json.diff.json"),
                            .crashLogFolder = QStringLiteral("/home/me/.local/share/Orvo/crash-logs"),
                        } },
        PathsCase { "ProbeSettingsFileInAFolder", probeRun, QStringLiteral("/home/me/.local/share"),
            AppPaths {
                .settingsFile = QStringLiteral("/F/s.json"),
                .accountsFile = QStringLiteral("/F/accounts.json"),
                .repositoriesFile = QStringLiteral("/F/repositories.json"),
                .gitChoiceFile = QStringLiteral("/F/git.json"),
                .layoutFile = QStringLiteral("/F/s.json.diff.json"),
                .crashLogFolder = QStringLiteral("/F/crash-logs"),
            } },
        PathsCase { "ProbeRunWithoutSettingsNeverUsesTheUserFolder",
            LaunchMode { .isProbeMode = true, .runUiSmoke = true }, QStringLiteral("/home/me/.local/share"), {} },
        PathsCase { "ProbeRunWithEmptySettings",
            LaunchMode { .isProbeMode = true, .runUiSmoke = true, .probeSettingsPath = QString() },
            QStringLiteral("/home/me/.local/share"), {} },
        PathsCase { "RelativeFolder", LaunchMode {}, QStringLiteral("share"), {} },
        PathsCase { "EmptyFolder", LaunchMode {}, QString(), {} }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
