#include "ViewModels/Blocks/FilteredRows.h"

namespace Orvo::ViewModels {

FilteredRows::FilteredRows(std::optional<qsizetype> mostRuns, QObject* parent)
    : QAbstractListModel(parent)
    , mostRuns_(mostRuns)
{
}

} // namespace Orvo::ViewModels
