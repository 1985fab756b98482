#include "Desktop/Themes/DesktopScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QPointer>
#include <QThreadPool>

namespace Orvo::Desktop {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString schemeKey = QStringLiteral("color-scheme");

bool paletteIsDark()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return false;
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

DesktopScheme::DesktopScheme(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , dark_(paletteIsDark())
{
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->installEventFilter(this);
    listen(bus);
}

void DesktopScheme::listenToSessionBus(DesktopScheme& scheme)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    // Looked at on the UI thread only, where the scheme lives and may go.
    const QPointer<DesktopScheme> target(&scheme);
    QThreadPool::globalInstance()->start([target, application] {
        const QDBusConnection bus = QDBusConnection::sessionBus();
        QMetaObject::invokeMethod(
            application,
            [target, bus] {
                if (target)
                    target->listen(bus);
            },
            Qt::QueuedConnection);
    });
}

void DesktopScheme::listen(const QDBusConnection& bus)
{
    if (listening_ || !bus.isConnected())
        return;
    listening_ = true;
    // Signals are matched by path, interface and name, and their sender checked here against the owner: matching by
    // the well-known name would depend on the connection knowing the owner before the first change comes. The bus
    // finds the slot by the names of its argument types, so the variant's type is registered by name first: in a
    // program where nothing has used it yet, the connection would otherwise fail and no change would ever come.
    qRegisterMetaType<QDBusVariant>();
    QDBusConnection(bus).connect(QString(), portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
        SLOT(settingChanged(QString, QString, QDBusVariant)));
    auto* owner = new QDBusServiceWatcher(portalService, bus, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) { portalOwner_ = newOwner; });
    QDBusMessage read
        = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    read << appearanceGroup << schemeKey;
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusMessage reply = call->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && portalOwner_.isEmpty())
            portalOwner_ = reply.service();
        // A change heard meanwhile is newer than this answer.
        if (heardChange_ || reply.type() != QDBusMessage::ReplyMessage)
            return;
        take(preferenceOf(reply.arguments().value(0)));
    });
}

bool DesktopScheme::prefersDark() const
{
    return dark_;
}

bool DesktopScheme::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        settle();
    return QObject::eventFilter(watched, event);
}

void DesktopScheme::settingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group != appearanceGroup || key != schemeKey)
        return;
    if (!calledFromDBus() || portalOwner_.isEmpty() || message().service() != portalOwner_)
        return;
    heardChange_ = true;
    take(preferenceOf(value.variant()));
}

void DesktopScheme::take(Preference preference)
{
    portal_ = preference;
    settle();
}

void DesktopScheme::settle()
{
    const bool dark = portal_ == Preference::Dark || (portal_ == Preference::None && paletteIsDark());
    if (dark == dark_)
        return;
    dark_ = dark;
    emit changed();
}

DesktopScheme::Preference DesktopScheme::preferenceOf(const QVariant& answer)
{
    // The portal's older Read wraps the value in a second variant.
    QVariant value = answer;
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    bool isNumber = false;
    const uint scheme = value.toUInt(&isNumber);
    if (!isNumber)
        return Preference::None;
    switch (scheme) {
    case 1: return Preference::Dark;
    case 2: return Preference::Light;
    default: return Preference::None;
    }
}

} // namespace Orvo::Desktop
