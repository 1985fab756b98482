/*
 * Serves a fixed number of rows to a view by calling the factory whenever a row is read. Both data
 * and at check the range against the same count, so the factory sees only valid indices.
 */
#include "Desktop/Diagnostics/Preview/PreviewList.h"

#include <stdexcept>

namespace Orvo::Desktop {

QString PreviewRow::toString() const
{
    return QStringLiteral("PreviewRow { Number = %1, Text = %2 }").arg(number).arg(text);
}

PreviewList::PreviewList(QObject* parent)
    : PreviewList(
        0, [](int) -> PreviewRow { throw std::logic_error("An empty preview list has no rows."); }, parent)
{
}

PreviewList::PreviewList(int count, Factory factory, QObject* parent)
    : QAbstractListModel(parent)
    , count_(count)
    , factory_(std::move(factory))
{
}

PreviewRow PreviewList::at(int index) const
{
    if (index < 0 || index >= count_)
        throw std::out_of_range("index");
    return factory_(index);
}

int PreviewList::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent has to report 0.
    return parent.isValid() ? 0 : count_;
}

QVariant PreviewList::data(const QModelIndex& index, int role) const
{
    // An invalid index gives an empty value here, so a view's call doesn't run into at's
    // std::out_of_range.
    if (!index.isValid() || index.row() < 0 || index.row() >= count_)
        return {};
    switch (role) {
    case NumberRole: return at(index.row()).number;
    case Qt::DisplayRole:
    case TextRole: return at(index.row()).text;
    default: return {};
    }
}

QHash<int, QByteArray> PreviewList::roleNames() const
{
    return { { NumberRole, "number" }, { TextRole, "rowText" } };
}

} // namespace Orvo::Desktop
