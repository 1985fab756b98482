/*
 * Reads the window layout from JSON, brings each member into range and writes it back. fromJson
 * fills a record, with defaults for members that are missing or not numeric, and passes it through
 * normalize. toJson normalizes again, so a record changed in memory is also written in range.
 */
#include "Domain/Presentation/SavedLayout.h"

#include <QJsonValue>
#include <QLocale>

#include <cmath>

namespace Orvo::Domain {

namespace {

double numberOr(const QJsonObject& object, QLatin1String name, double fallback)
{
    // A missing name gives an undefined value, which fails isDouble() just as a string does.
    const QJsonValue value = object.value(name);
    return value.isDouble() ? value.toDouble() : fallback;
}

int integerOr(const QJsonObject& object, QLatin1String name, int fallback)
{
    const QJsonValue value = object.value(name);
    if (!value.isDouble())
        return fallback;
    // For example, 1.5 becomes -1, which neither the mode, the theme nor the fetch interval
    // accepts, so normalize picks the default.
    const double number = value.toDouble();
    // A fraction or a value beyond 32 bits is no enumeration value: normalising turns it into the default.
    if (number != std::trunc(number) || number < -2147483648.0 || number > 2147483647.0)
        return -1;
    // The range test has to come first, because converting a double outside the range of int is
    // undefined in C++.
    return static_cast<int>(number);
}

QByteArray number(double value)
{
    // Writes the fewest digits that read back as the same double, so 0.36 stays "0.36". NaN and
    // infinity have no JSON form; callers pass normalized values only.
    return QString::number(value, 'g', QLocale::FloatingPointShortest).toLatin1();
}

} // namespace

const SavedLayout& SavedLayout::defaults()
{
    static const SavedLayout layout;
    return layout;
}

double SavedLayout::ratio(double value, double fallback)
{
    // This test comes first because NaN fails both comparisons below and would be returned as it
    // is. Infinity gives the fallback too, not 1.
    if (!std::isfinite(value))
        return fallback;
    if (value < 0)
        return 0;
    if (value > 1)
        return 1;
    return value;
}

SavedLayout SavedLayout::normalize(const SavedLayout& layout)
{
    const SavedLayout& fallback = defaults();
    SavedLayout result = layout;
    if (layout.mode != static_cast<int>(DiffLayout::Unified) && layout.mode != static_cast<int>(DiffLayout::Split))
        result.mode = fallback.mode;
    result.splitRatio = ratio(layout.splitRatio, fallback.splitRatio);
    result.filesRatio = ratio(layout.filesRatio, fallback.filesRatio);
    // The theme values run without gaps, so testing both ends is enough; the fetch intervals have
    // gaps and are matched one by one below.
    if (layout.theme < static_cast<int>(ThemeChoice::System)
        || layout.theme > static_cast<int>(ThemeChoice::DarkVantablack))
        result.theme = fallback.theme;
    result.historyRatio = ratio(layout.historyRatio, fallback.historyRatio);
    result.stageRatio = ratio(layout.stageRatio, fallback.stageRatio);
    // The negated comparison also catches NaN. Zero and below take the default, while 0.3 is
    // raised to 0.5 and infinity is lowered to 1.
    if (!(layout.commitRatio > 0))
        result.commitRatio = fallback.commitRatio;
    else
        result.commitRatio = layout.commitRatio < 0.5 ? 0.5 : (layout.commitRatio > 1 ? 1.0 : layout.commitRatio);
    // An int that names no enumerator, such as 7, reaches the default branch.
    switch (static_cast<AutoFetchInterval>(layout.autoFetch)) {
    case AutoFetchInterval::Off:
    case AutoFetchInterval::OneMinute:
    case AutoFetchInterval::FiveMinutes:
    case AutoFetchInterval::FifteenMinutes: break;
    default: result.autoFetch = fallback.autoFetch;
    }
    // A height of 0 is kept; any negative one becomes the "not set" value.
    if (!std::isfinite(layout.messageHeight) || layout.messageHeight < 0)
        result.messageHeight = fallback.messageHeight;
    return result;
}

SavedLayout SavedLayout::fromJson(const QJsonObject& object)
{
    const SavedLayout& fallback = defaults();
    return normalize(SavedLayout {
        .mode = integerOr(object, QLatin1String("Mode"), fallback.mode),
        .splitRatio = numberOr(object, QLatin1String("SplitRatio"), fallback.splitRatio),
        .filesRatio = numberOr(object, QLatin1String("FilesRatio"), fallback.filesRatio),
        .theme = integerOr(object, QLatin1String("Theme"), fallback.theme),
        .historyRatio = numberOr(object, QLatin1String("HistoryRatio"), fallback.historyRatio),
        .stageRatio = numberOr(object, QLatin1String("StageRatio"), fallback.stageRatio),
        .commitRatio = numberOr(object, QLatin1String("CommitRatio"), fallback.commitRatio),
        .autoFetch = integerOr(object, QLatin1String("AutoFetch"), fallback.autoFetch),
        .messageHeight = numberOr(object, QLatin1String("MessageHeight"), fallback.messageHeight),
    });
}

QByteArray SavedLayout::toJson() const
{
    const SavedLayout layout = normalize(*this);
    // The names must match those fromJson looks up, or the member falls back to its default on the
    // next read. The text is joined by hand because QJsonObject would sort the members by name.
    return QByteArray("{\"Mode\":") + QByteArray::number(layout.mode) + ",\"SplitRatio\":" + number(layout.splitRatio)
        + ",\"FilesRatio\":" + number(layout.filesRatio) + ",\"Theme\":" + QByteArray::number(layout.theme)
        + ",\"HistoryRatio\":" + number(layout.historyRatio) + ",\"StageRatio\":" + number(layout.stageRatio)
        + ",\"CommitRatio\":" + number(layout.commitRatio) + ",\"AutoFetch\":" + QByteArray::number(layout.autoFetch)
        + ",\"MessageHeight\":" + number(layout.messageHeight) + '}';
}

} // namespace Orvo::Domain
