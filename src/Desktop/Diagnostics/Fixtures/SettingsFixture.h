#pragma once

#include <QCoroTask>

class QQuickWindow;

namespace Orvo::Desktop {

class SettingsWindowHost;

// The settings window's known content for the probe: two GitLab accounts, alice on the public service and bob on a
// self-managed server, signed in one after the other through the host's account service, then the window's account
// list read again so that both show.
namespace SettingsFixture {

// Nothing without an account service in the host, or when the window is no settings window.
QCoro::Task<> populateAsync(QQuickWindow* window, SettingsWindowHost& host);

} // namespace SettingsFixture

} // namespace Orvo::Desktop
