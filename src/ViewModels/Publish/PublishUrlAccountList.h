#pragma once

#include "Domain/Accounts/AccountChoice.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// The credential choices for one typed remote address, with the chosen one: none for an address that is not https
// or that no account serves, else the existing Git credentials first and then each matching account. A new
// address gives a new list. The account box shows the choices' texts and selects by index. UI thread only.
class PublishUrlAccountList final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The address accounts belong to the publish dialog.")
    Q_PROPERTY(QStringList items READ displays CONSTANT FINAL)
    Q_PROPERTY(bool hasChoices READ hasChoices CONSTANT FINAL)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedChanged FINAL)

public:
    // The default choice is selected: the one with the remembered id, else the account of a list of two, else
    // the first.
    PublishUrlAccountList(
        QList<Domain::AccountChoice> items, const std::optional<QString>& rememberedId, QObject* parent = nullptr);

    const QList<Domain::AccountChoice>& choices() const noexcept { return items_; }
    QStringList displays() const;
    bool hasChoices() const noexcept { return !items_.isEmpty(); }
    const std::optional<Domain::AccountChoice>& selected() const noexcept { return selected_; }
    void setSelected(std::optional<Domain::AccountChoice> choice);
    int selectedIndex() const;
    void setSelectedIndex(int index);
    // The account the chosen choice names; none for the existing Git credentials or no choice.
    std::optional<QString> accountId() const;

signals:
    void selectedChanged();

private:
    QList<Domain::AccountChoice> items_;
    std::optional<Domain::AccountChoice> selected_;
};

} // namespace Orvo::ViewModels
