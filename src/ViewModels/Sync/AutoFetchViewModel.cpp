/*
 * Turns the model's fetch interval into labels, an index and a tip for views. A choice is written
 * to the preferences, not to the model, and selectedChanged() is raised only when the model
 * reports a new interval. Both are held by QPointer: without the model, reads fall back to Off,
 * and without the preferences, a choice is dropped.
 */
#include "ViewModels/Sync/AutoFetchViewModel.h"

#include "Application/Live/LayoutPreferences.h"
#include "Application/Sync/AutoFetchModel.h"

namespace Orvo::ViewModels {

AutoFetchViewModel::AutoFetchViewModel(
    Application::AutoFetchModel& model, Application::LayoutPreferences& preferences, QObject* parent)
    : QObject(parent)
    , model_(&model)
    , preferences_(&preferences)
{
    connect(&model, &Application::AutoFetchModel::intervalChanged, this, [this] {
        emit selectedChanged();
        // The tip is built from the interval and the stopped state, so a change of either raises
        // it.
        emit fetchTipChanged();
    });
    connect(&model, &Application::AutoFetchModel::isStoppedChanged, this, &AutoFetchViewModel::fetchTipChanged);
}

QStringList AutoFetchViewModel::optionLabels() const
{
    QStringList labels;
    for (const Domain::AutoFetchOption& option : options())
        labels.append(option.label);
    return labels;
}

Domain::AutoFetchOption AutoFetchViewModel::selected() const
{
    return Domain::AutoFetchText::option(model_ ? model_->interval() : Domain::AutoFetchInterval::Off);
}

void AutoFetchViewModel::setSelected(const Domain::AutoFetchOption& option)
{
    // The enum's numeric value is stored as the minutes, so the two must stay equal.
    if (preferences_)
        preferences_->setAutoFetchMinutes(static_cast<int>(option.interval));
}

int AutoFetchViewModel::selectedIndex() const
{
    return static_cast<int>(options().indexOf(selected()));
}

void AutoFetchViewModel::setSelectedIndex(int index)
{
    // An index of -1, which a view uses for no choice, leaves the preference unchanged.
    if (index >= 0 && index < options().size())
        setSelected(options().at(index));
}

QString AutoFetchViewModel::fetchTip() const
{
    if (!model_)
        return Domain::AutoFetchText::fetchTip(Domain::AutoFetchInterval::Off, false);
    return Domain::AutoFetchText::fetchTip(model_->interval(), model_->isStopped());
}

} // namespace Orvo::ViewModels
