#include "Application/Updates/UpdateModel.h"

#include <QPointer>

namespace Orvo::Application {

namespace {

// The version the update service is asked about: the text before its build data.
QString releasePart(const QString& version)
{
    const qsizetype plus = version.indexOf(u'+');
    return plus < 0 ? version : version.left(plus);
}

// Whatever the checker ends with: its answer, or none when it failed by throwing.
QCoro::Task<std::optional<Domain::UpdateOffer>> answerOf(std::shared_ptr<IUpdateChecker> checker, QString version)
{
    try {
        co_return co_await checker->checkAsync(std::move(version), Domain::CancellationToken());
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

UpdateModel::UpdateModel(std::shared_ptr<IUpdateChecker> checker, QString version, QObject* parent)
    : QObject(parent)
    , checker_(std::move(checker))
    , version_(std::move(version))
{
}

QString UpdateModel::status() const
{
    switch (state_) {
    case UpdateState::Checking: return QStringLiteral("Checking for updates…");
    case UpdateState::UpToDate: return QStringLiteral("Orvo is up to date.");
    case UpdateState::Available:
        return QStringLiteral("There is a new update! Version ") + (offer_ ? offer_->latestVersion : QString());
    case UpdateState::Failed: return QStringLiteral("Could not check for updates.");
    case UpdateState::NotChecked: break;
    }
    return QString();
}

QCoro::Task<> UpdateModel::checkAsync()
{
    if (!canCheck())
        co_return;
    setState(UpdateState::Checking);
    const QPointer<UpdateModel> self(this);
    std::optional<Domain::UpdateOffer> answer = co_await answerOf(checker_, releasePart(version_));
    if (!self)
        co_return;
    offer_ = std::move(answer);
    if (!offer_)
        setState(UpdateState::Failed);
    else
        setState(offer_->isAvailable ? UpdateState::Available : UpdateState::UpToDate);
}

void UpdateModel::setState(UpdateState state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged();
    emit statusChanged();
    emit hasStatusChanged();
    emit canCheckChanged();
    emit offersDownloadChanged();
}

} // namespace Orvo::Application
