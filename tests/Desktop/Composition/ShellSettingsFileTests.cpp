/*
 * Checks the paths that ShellSettings derives from an application data folder or from a probe
 * settings file. One test body runs over a table of places and compares the folder and its three
 * files, where a place that cannot be used has to give no path for any of them.
 */
#include "Desktop/Composition/ShellServices.h"
#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Orvo::Tests {
namespace {

using Desktop::ShellSettings;

// Where one run's settings live, for its application data folder and its probe settings file.
struct SettingsPlaceCase {
    std::string name;
    ShellSettings settings;
    std::optional<QString> folder;
    std::optional<QString> lastRepository;
    // Formed by adding ".diff.json" to the whole name of the last repository file, so probe.json
    // gives probe.json.diff.json.
    std::optional<QString> layout;
    std::optional<QString> accounts;
};

// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes of the struct.
void PrintTo(const SettingsPlaceCase& place, std::ostream* out)
{
    *out << place.name;
}

class ShellSettingsPlaces : public testing::TestWithParam<SettingsPlaceCase> { };

TEST_P(ShellSettingsPlaces, NameEveryFileOrNone)
{
    const ShellSettings& settings = GetParam().settings;
    EXPECT_EQ(settings.settingsFolder(), GetParam().folder);
    EXPECT_EQ(settings.lastRepositoryFile(), GetParam().lastRepository);
    EXPECT_EQ(settings.layoutFile(), GetParam().layout);
    EXPECT_EQ(settings.accountsFile(), GetParam().accounts);
}

// The two sources differ in how the folder comes about: "Orvo" is appended to the application data
// folder, while a probe file's own parent is used as it is, so /tmp/run/probe.json gives /tmp/run
// and the accounts file lands beside it.
INSTANTIATE_TEST_SUITE_P(Runs, ShellSettingsPlaces,
    testing::Values(
        SettingsPlaceCase { "UserDataFolder",
            ShellSettings { .applicationData = QStringLiteral("/home/me/.local/share") },
            QStringLiteral("/home/me/.local/share/Orvo"), QStringLiteral("/home/me/.local/share/Orvo/settings.json"),
            QStringLiteral("/home/me/.local/share/Orvo/settings.json.diff.json"),
            QStringLiteral("/home/me/.local/share/Orvo/accounts.json") },
        SettingsPlaceCase { "ProbeSettingsFile",
            ShellSettings { .applicationData = std::nullopt, .settingsFile = QStringLiteral("/tmp/run/probe.json") },
            QStringLiteral("/tmp/run"), QStringLiteral("/tmp/run/probe.json"),
            QStringLiteral("/tmp/run/probe.json.diff.json"), QStringLiteral("/tmp/run/accounts.json") },
        SettingsPlaceCase { "EmptyProbeSettingsFile",
            ShellSettings { .applicationData = std::nullopt, .settingsFile = QString() }, std::nullopt, std::nullopt,
            std::nullopt, std::nullopt },
        SettingsPlaceCase { "Nothing", ShellSettings { .applicationData = std::nullopt }, std::nullopt, std::nullopt,
            std::nullopt, std::nullopt }),
    CaseName {});

} // namespace
} // namespace Orvo::Tests
