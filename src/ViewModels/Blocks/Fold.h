#pragma once

#include "ViewModels/Commands/RelayCommand.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// A collapsible section of a list: whether it is expanded (a new one is), and the command that flips it. UI thread
// only.
// Not final: Qt 6.4's QML registration of a default-constructible type derives from it.
class Fold : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A fold is offered by its view model.")
    // Views only read it; they fold through the toggle command.
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* toggleCommand READ toggleCommand CONSTANT FINAL)

public:
    explicit Fold(QObject* parent = nullptr);

    bool isOpen() const noexcept { return isOpen_; }
    void setIsOpen(bool open);

    // Runs toggle; always enabled.
    RelayCommand* toggleCommand();
    void toggle();

signals:
    void isOpenChanged();

private:
    bool isOpen_ = true;
    RelayCommand* toggleCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
