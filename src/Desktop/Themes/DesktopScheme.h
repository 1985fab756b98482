#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

class QDBusVariant;

namespace Orvo::Desktop {

// Whether the desktop prefers dark windows. The desktop's settings portal says so when it has a preference
// ("org.freedesktop.appearance" "color-scheme": 1 dark, 2 light, 0 none); without one, or until the portal answers,
// or on a bus without the portal, the application palette's window colour decides (dark when its lightness is below
// the middle). The portal is asked without waiting, and its changes and the palette's are followed. UI thread only.
//
// Changes are taken only from the portal's present owner (its unique name, learnt from its answer and from the bus's
// owner changes): no other program on the bus can flip the preference.
class DesktopScheme final : public QObject, protected QDBusContext {
    Q_OBJECT

public:
    // Asks the portal on the given bus (the session bus in the application); a bus that is not connected leaves the
    // palette to decide.
    explicit DesktopScheme(const QDBusConnection& bus, QObject* parent = nullptr);
    // Asks the portal on the bus from now on, when it is connected and none was asked yet: the application's session
    // bus is connected on a worker thread (connecting waits for the bus) and handed over here once it is.
    void listen(const QDBusConnection& bus);
    // Connects to the session bus off the UI thread and then listens on it; a scheme gone by then is left alone.
    static void listenToSessionBus(DesktopScheme& scheme);

    bool prefersDark() const;

signals:
    // The preference changed.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    enum class Preference { None, Dark, Light };

    void take(Preference preference);
    void settle();
    static Preference preferenceOf(const QVariant& answer);

    Preference portal_ = Preference::None;
    // The unique bus name of the portal's owner; empty until known.
    QString portalOwner_;
    bool heardChange_ = false;
    bool dark_ = false;
    bool listening_ = false;
};

} // namespace Orvo::Desktop
