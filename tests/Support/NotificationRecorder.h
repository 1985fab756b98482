#pragma once

#include <QMetaMethod>
#include <QMetaProperty>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <utility>

namespace Orvo::Tests {

// Records every change notification of an observable object in the order it is raised, as "name=value" with the
// property's value read at that moment (an enumeration as its number), so a test sees both the order and that
// each value was stored before its signal.
class NotificationRecorder final : public QObject {
    Q_OBJECT

public:
    explicit NotificationRecorder(QObject& observed)
        : observed_(observed)
    {
        const QMetaObject& type = *observed.metaObject();
        const QMetaMethod record = staticMetaObject.method(staticMetaObject.indexOfSlot("record()"));
        for (int index = type.propertyOffset(); index < type.propertyCount(); ++index)
            if (type.property(index).hasNotifySignal())
                connect(&observed, type.property(index).notifySignal(), this, record);
    }

    // The notifications since the last take, and a fresh start.
    QStringList take() { return std::exchange(seen_, {}); }

private slots:
    void record()
    {
        const QMetaObject& type = *observed_.metaObject();
        for (int index = type.propertyOffset(); index < type.propertyCount(); ++index) {
            const QMetaProperty property = type.property(index);
            if (property.notifySignalIndex() != senderSignalIndex())
                continue;
            const QVariant value = property.read(&observed_);
            const QString text = value.metaType().flags().testFlag(QMetaType::IsEnumeration)
                ? QString::number(value.toInt())
                : value.toString();
            seen_.append(QString::fromLatin1(property.name()) + u'=' + text);
        }
    }

private:
    QObject& observed_;
    QStringList seen_;
};

} // namespace Orvo::Tests
