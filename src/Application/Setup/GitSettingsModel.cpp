/*
 * Mirrors the setup's finding into the facts, message and chosen flag that the settings page binds
 * to. show() does the mirroring, both on the setup's signal and after each load, and the setters
 * emit only on a real change. Choosing and forgetting go through the setup, set their message and
 * then load again.
 */
#include "Application/Setup/GitSettingsModel.h"

#include "Domain/Setup/GitOrigin.h"
#include "Domain/Views/GitSetupText.h"

namespace Orvo::Application {

using Domain::GitFinding;

GitSettingsModel::GitSettingsModel(GitSetup& setup, QObject* parent)
    : QObject(parent)
    , setup_(&setup)
{
    following_ = connect(&setup, &GitSetup::findingChanged, this, &GitSettingsModel::show);
    // The signal reports changes only, so the finding that already exists has to be shown here.
    show();
}

QCoro::Task<> GitSettingsModel::loadAsync()
{
    const QPointer<GitSettingsModel> self(this);
    if (!setup_)
        co_return;
    QCoro::Task<std::optional<Domain::GitFeatures>> describing = setup_->describeAsync({});
    std::optional<Domain::GitFeatures> features = co_await std::move(describing);
    if (!self)
        co_return;
    features_ = std::move(features);
    // New features do not change the finding and so raise no signal; the facts built from them
    // need this call.
    show();
}

QCoro::Task<> GitSettingsModel::chooseAsync(QString path)
{
    const QPointer<GitSettingsModel> self(this);
    if (!setup_)
        co_return;
    QCoro::Task<GitFinding> choosing = setup_->chooseAsync(std::move(path), {});
    const GitFinding found = co_await std::move(choosing);
    if (!self)
        co_return;
    // Set before the reload, whose show() leaves the message alone while a git runs. If a broken
    // file is chosen while another git is in use, its problem therefore stays on the page.
    setMessage(Domain::GitSetupText::problem(found));
    co_await loadAsync();
}

QCoro::Task<> GitSettingsModel::forgetChoiceAsync()
{
    const QPointer<GitSettingsModel> self(this);
    if (!setup_)
        co_return;
    QCoro::Task<GitFinding> forgetting = setup_->forgetChoiceAsync({});
    const GitFinding found = co_await std::move(forgetting);
    if (!self)
        co_return;
    setMessage(Domain::GitSetupText::forgotten(found));
    co_await loadAsync();
}

void GitSettingsModel::detach()
{
    // Cuts only the signal; a load still under way calls show() itself when it ends.
    disconnect(following_);
}

void GitSettingsModel::show()
{
    if (!setup_)
        return;
    const GitFinding& finding = setup_->finding();
    if (const std::optional<Domain::GitInstallation> running = finding.running()) {
        setFacts(Domain::GitSetupText::facts(*running, features_));
        setIsChosen(running->origin == Domain::GitOrigin::Chosen);
    } else {
        setFacts({});
        setIsChosen(false);
        // Written in this branch only. Clearing the message in the other one would wipe what
        // chooseAsync or forgetChoiceAsync has just reported.
        setMessage(Domain::GitSetupText::problem(finding));
    }
}

void GitSettingsModel::setFacts(const QList<Domain::DetailFact>& facts)
{
    if (facts == facts_)
        return;
    facts_ = facts;
    emit factsChanged();
}

void GitSettingsModel::setMessage(const QString& message)
{
    if (message == message_)
        return;
    message_ = message;
    emit messageChanged();
}

void GitSettingsModel::setIsChosen(bool chosen)
{
    if (chosen == isChosen_)
        return;
    isChosen_ = chosen;
    emit isChosenChanged();
}

} // namespace Orvo::Application
