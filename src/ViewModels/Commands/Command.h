#pragma once

#include "Application/Coordination/RequeryTarget.h"

#include <QObject>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// A command a view binds to: whether it can run now and running it, with one optional parameter (the row or value
// the view passes; views pass none for commands without one). canExecuteChanged asks the view to ask again; the
// repository's re-query pass raises it for every registered command. The view model that offers a command creates
// it on first read and keeps it for its own life. UI thread only.
class Command : public QObject, public Application::RequeryTarget {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A command is offered by its view model.")
    // Whether the command can run without a parameter; what a button without one binds to.
    Q_PROPERTY(bool enabled READ isEnabled NOTIFY canExecuteChanged FINAL)

public:
    explicit Command(QObject* parent = nullptr);

    Q_INVOKABLE virtual bool canExecute(const QVariant& parameter = QVariant()) const = 0;
    // Runs the command when it can run with the parameter; otherwise does nothing.
    Q_INVOKABLE virtual void execute(const QVariant& parameter = QVariant()) = 0;

    bool isEnabled() const { return canExecute(QVariant()); }

    // Raises canExecuteChanged.
    void notifyCanExecuteChanged() override;

    // The parameter as the command's own type (a default value when it holds another).
    template <typename T> static T parameterOf(const QVariant& parameter) { return qvariant_cast<T>(parameter); }

signals:
    void canExecuteChanged();
};

} // namespace Orvo::ViewModels
