/*
 * Turns each sign-in progress step into the code on show and, at most once between resets, a page
 * address handed back to the caller.
 */
#include "ViewModels/Accounts/DeviceLoginPrompt.h"

#include <utility>

namespace Orvo::ViewModels {

DeviceLoginPrompt::DeviceLoginPrompt(QObject* parent)
    : QObject(parent)
{
}

std::optional<QUrl> DeviceLoginPrompt::apply(const Domain::DeviceLoginProgress& progress)
{
    if (progress.userCode && !progress.userCode->isEmpty())
        setUserCode(*progress.userCode);
    // A step without an address leaves pageOpened_ false, so a later step can still supply one.
    if (pageOpened_ || !progress.verificationUri || progress.verificationUri->isEmpty())
        return std::nullopt;
    pageOpened_ = true;
    return progress.verificationUri;
}

void DeviceLoginPrompt::reset()
{
    pageOpened_ = false;
    setUserCode(QString());
}

void DeviceLoginPrompt::setUserCode(QString code)
{
    if (userCode_ == code)
        return;
    userCode_ = std::move(code);
    emit userCodeChanged();
}

} // namespace Orvo::ViewModels
