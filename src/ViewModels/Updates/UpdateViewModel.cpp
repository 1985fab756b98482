/*
 * Presents an update model to the page: its signals are relayed one to one, and the getters ask
 * the model on each call, so no copy can go stale. The model is held by a QPointer; once it is
 * gone, the getters return empty or false and both commands do nothing.
 */
#include "ViewModels/Updates/UpdateViewModel.h"

namespace Orvo::ViewModels {

UpdateViewModel::UpdateViewModel(Application::UpdateModel& model, OpenLink openLink, QObject* parent)
    : QObject(parent)
    , model_(&model)
    , openLink_(std::move(openLink))
    , checkCommand_(new AsyncCommand([this] { return checkAsync(); }, {}, AsyncCommand::Overlap::Allowed, this))
    , downloadCommand_(new RelayCommand([this] { download(); }, {}, this))
{
    // Signal to signal connections need no slot: a binding that hears the relayed signal reads the
    // getter, which reads the model.
    connect(&model, &Application::UpdateModel::stateChanged, this, &UpdateViewModel::stateChanged);
    connect(&model, &Application::UpdateModel::statusChanged, this, &UpdateViewModel::statusChanged);
    connect(&model, &Application::UpdateModel::hasStatusChanged, this, &UpdateViewModel::hasStatusChanged);
    connect(&model, &Application::UpdateModel::canCheckChanged, this, &UpdateViewModel::canCheckChanged);
    connect(&model, &Application::UpdateModel::offersDownloadChanged, this, &UpdateViewModel::offersDownloadChanged);
}

QString UpdateViewModel::status() const
{
    return model_ ? model_->status() : QString();
}

bool UpdateViewModel::hasStatus() const
{
    return model_ && model_->hasStatus();
}

bool UpdateViewModel::offersDownload() const
{
    return model_ && model_->offersDownload();
}

bool UpdateViewModel::canCheck() const
{
    return model_ && model_->canCheck();
}

QCoro::Task<> UpdateViewModel::checkAsync()
{
    if (!model_)
        co_return;
    QCoro::Task<> check = model_->checkAsync();
    co_await std::move(check);
}

void UpdateViewModel::download()
{
    if (!model_ || !openLink_)
        return;
    const std::optional<Domain::UpdateOffer>& offer = model_->offer();
    // The address is optional inside the offer too, so an offer without one opens nothing.
    if (!offer || !offer->download)
        return;
    openLink_(*offer->download);
}

} // namespace Orvo::ViewModels
