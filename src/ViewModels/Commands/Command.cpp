/*
 * Raises canExecuteChanged through the RequeryTarget interface, without callers knowing Command.
 */
#include "ViewModels/Commands/Command.h"

namespace Orvo::ViewModels {

Command::Command(QObject* parent)
    : QObject(parent)
{
}

void Command::notifyCanExecuteChanged()
{
    emit canExecuteChanged();
}

} // namespace Orvo::ViewModels
