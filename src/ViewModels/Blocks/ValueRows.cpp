/*
 * Serves the rows of a gadget type to views through the gadget's meta-object, while the subclass
 * supplies the rows. Role numbers given out by roleNames() are turned back into property indexes
 * by data(), so both must use the same offset.
 */
#include "ViewModels/Blocks/ValueRows.h"

#include <QMetaProperty>

namespace Orvo::ViewModels {

ValueRows::ValueRows(const QMetaObject& gadget, QObject* parent)
    : QAbstractListModel(parent)
    , gadget_(gadget)
{
}

QVariant ValueRows::rowAt(int index) const
{
    return index >= 0 && index < count() ? valueAt(index) : QVariant();
}

int ValueRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant ValueRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.parent().isValid() || index.row() < 0 || index.row() >= count())
        return {};
    if (role == RowRole)
        return valueAt(index.row());
    // Inherited properties lie below propertyOffset() and get no role. With an offset of 0, role
    // FirstPropertyRole + 1 gives index 1, the second property.
    const int property = gadget_.propertyOffset() + role - FirstPropertyRole;
    if (role < FirstPropertyRole || property >= gadget_.propertyCount())
        return {};
    return gadget_.property(property).readOnGadget(gadgetAt(index.row()));
}

QHash<int, QByteArray> ValueRows::roleNames() const
{
    QHash<int, QByteArray> names { { RowRole, "row" } };
    for (int property = gadget_.propertyOffset(); property < gadget_.propertyCount(); ++property)
        names.insert(FirstPropertyRole + property - gadget_.propertyOffset(), gadget_.property(property).name());
    return names;
}

} // namespace Orvo::ViewModels
