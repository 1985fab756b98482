/*
 * Passes the git settings model through to QML without keeping a copy: getters read the model on
 * each call, and its change signals are forwarded as this object's own. The model is held by a
 * QPointer, so once it is gone the getters answer with empty values or false.
 */
#include "ViewModels/Setup/GitSettingsViewModel.h"

namespace Orvo::ViewModels {

GitSettingsViewModel::GitSettingsViewModel(Application::GitSettingsModel& model, QObject* parent)
    : QObject(parent)
    , model_(&model)
{
    connect(&model, &Application::GitSettingsModel::factsChanged, this, &GitSettingsViewModel::factsChanged);
    connect(&model, &Application::GitSettingsModel::messageChanged, this, &GitSettingsViewModel::messageChanged);
    connect(&model, &Application::GitSettingsModel::isChosenChanged, this, &GitSettingsViewModel::isChosenChanged);
}

QList<Domain::DetailFact> GitSettingsViewModel::facts() const
{
    return model_ ? model_->facts() : QList<Domain::DetailFact>();
}

QVariantList GitSettingsViewModel::factItems() const
{
    QVariantList items;
    // Each fact is wrapped in a QVariant because QML reads the list as a QVariantList.
    for (const Domain::DetailFact& fact : facts())
        items.append(QVariant::fromValue(fact));
    return items;
}

QString GitSettingsViewModel::message() const
{
    return model_ ? model_->message() : QString();
}

bool GitSettingsViewModel::isChosen() const
{
    return model_ && model_->isChosen();
}

QCoro::Task<> GitSettingsViewModel::forgetChoiceAsync()
{
    // A local copy of the pointer keeps the coroutine from needing this object's member; a model
    // already gone ends it at once.
    const QPointer<Application::GitSettingsModel> model = model_;
    if (!model)
        co_return;
    QCoro::Task<> forgetting = model->forgetChoiceAsync();
    co_await std::move(forgetting);
}

AsyncCommand* GitSettingsViewModel::forgetChoiceCommand()
{
    // Made on first use and owned by this object; the empty braces pass no condition of its own
    // for when it can run.
    if (!forgetChoiceCommand_)
        forgetChoiceCommand_
            = new AsyncCommand([this] { return forgetChoiceAsync(); }, {}, AsyncCommand::Overlap::Refused, this);
    return forgetChoiceCommand_;
}

} // namespace Orvo::ViewModels
