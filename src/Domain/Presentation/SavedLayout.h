#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace Orvo::Domain {

// How a diff is shown.
enum class DiffLayout {
    Unified = 0,
    Split = 1,
};

enum class ThemeChoice {
    System = 0,
    Light = 1,
    DarkEspresso = 2,
    DarkGraphite = 3,
    DarkObsidian = 4,
    DarkVantablack = 5,
};

// Minutes between automatic fetches.
enum class AutoFetchInterval {
    Off = 0,
    OneMinute = 1,
    FiveMinutes = 5,
    FifteenMinutes = 15,
};

// The persisted window layout preferences. Values read from the layout file are not trusted: they pass
// through normalize() before use, and toJson() writes the normalised record.
struct SavedLayout {

    // A DiffLayout value.
    int mode = static_cast<int>(DiffLayout::Unified);
    // Share of the left side in the split diff.
    double splitRatio = 0.5;
    // Share of the file list next to the diff.
    double filesRatio = 0.36;
    // A ThemeChoice value.
    int theme = static_cast<int>(ThemeChoice::System);
    // Share of the commit list in the history page.
    double historyRatio = 0.45;
    // Share of the unstaged panel against the staged panel.
    double stageRatio = 0.5;
    // Share of the file panels above the commit composer.
    double commitRatio = 1.0;
    // An AutoFetchInterval value, in minutes.
    int autoFetch = static_cast<int>(AutoFetchInterval::OneMinute);
    // Height of the commit message box in device-independent pixels; -1 when not set.
    double messageHeight = -1.0;

    // The defaults.
    static const SavedLayout& defaults();
    // Every member in range: out-of-range values take their defaults, ratios are clamped.
    static SavedLayout normalize(const SavedLayout& layout);
    // The value clamped to 0..1, or the fallback when it is not finite.
    static double ratio(double value, double fallback);

    // Matches the members by name; a missing or non-numeric member takes its default. The result is normalised.
    static SavedLayout fromJson(const QJsonObject& object);
    // One JSON object with the members in declared order; enumerations as integers, the rest as numbers.
    QByteArray toJson() const;

    bool operator==(const SavedLayout& other) const = default;
};

} // namespace Orvo::Domain
