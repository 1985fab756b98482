/*
 * Holds one open flag that toggle flips, directly or through its command.
 */
#include "ViewModels/Blocks/Fold.h"

namespace Orvo::ViewModels {

Fold::Fold(QObject* parent)
    : QObject(parent)
{
}

void Fold::setIsOpen(bool open)
{
    if (isOpen_ == open)
        return;
    isOpen_ = open;
    emit isOpenChanged();
}

RelayCommand* Fold::toggleCommand()
{
    // Created once, so the CONSTANT property keeps giving the same pointer.
    if (!toggleCommand_)
        toggleCommand_ = new RelayCommand([this] { toggle(); }, {}, this);
    return toggleCommand_;
}

void Fold::toggle()
{
    setIsOpen(!isOpen_);
}

} // namespace Orvo::ViewModels
