/*
 * Keeps the chosen credential choice as a value and translates it to and from the index the
 * account box uses.
 */
#include "ViewModels/Publish/PublishUrlAccountList.h"

namespace Orvo::ViewModels {

// items_ is declared before selected_, so the list is already filled when the default is picked
// from it.
PublishUrlAccountList::PublishUrlAccountList(
    QList<Domain::AccountChoice> items, const std::optional<QString>& rememberedId, QObject* parent)
    : QObject(parent)
    , items_(std::move(items))
    , selected_(Domain::AccountChoice::defaultChoice(items_, rememberedId))
{
}

QStringList PublishUrlAccountList::displays() const
{
    QStringList texts;
    for (const Domain::AccountChoice& choice : items_)
        texts.append(choice.display);
    return texts;
}

void PublishUrlAccountList::setSelected(std::optional<Domain::AccountChoice> choice)
{
    if (selected_ == choice)
        return;
    selected_ = std::move(choice);
    emit selectedChanged();
}

int PublishUrlAccountList::selectedIndex() const
{
    // Gives -1 for no choice or one not in the list.
    return selected_ ? static_cast<int>(items_.indexOf(*selected_)) : -1;
}

void PublishUrlAccountList::setSelectedIndex(int index)
{
    // With two items, index 1 picks the second, while -1 and 2 clear the choice.
    setSelected(index >= 0 && index < items_.size() ? std::optional(items_.at(index)) : std::nullopt);
}

std::optional<QString> PublishUrlAccountList::accountId() const
{
    return selected_ ? Domain::AccountChoice::orvoAccount(selected_->id) : std::nullopt;
}

} // namespace Orvo::ViewModels
