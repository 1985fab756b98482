#pragma once

#include "ViewModels/Commands/Command.h"

#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>

namespace Orvo::ViewModels {

// A command that runs a synchronous action, with an optional guard (without one it can always run).
class RelayCommand final : public Command {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A command is offered by its view model.")

public:
    using Action = std::function<void(const QVariant&)>;
    using Guard = std::function<bool(const QVariant&)>;

    RelayCommand(Action action, Guard guard, QObject* parent = nullptr);
    // A command without a parameter.
    explicit RelayCommand(std::function<void()> action, std::function<bool()> guard = {}, QObject* parent = nullptr);

    bool canExecute(const QVariant& parameter = QVariant()) const override;
    void execute(const QVariant& parameter = QVariant()) override;

private:
    Action action_;
    Guard guard_;
};

} // namespace Orvo::ViewModels
