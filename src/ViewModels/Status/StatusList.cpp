/*
 * Presents a shared file list through an identity proxy and adds roles worked out from a
 * StatusRow. Rows are built on demand by at(), which rowAt(), rows() and data() go through, while
 * roles below RowRole are answered by the source. Lookups go the other way, from a row to a
 * position, by side and then by path.
 */
#include "ViewModels/Status/StatusList.h"

namespace Orvo::ViewModels {

StatusList::StatusList(std::shared_ptr<Application::StatusFiles> files, QObject* parent)
    : QIdentityProxyModel(parent)
    , files_(std::move(files))
{
    // setSourceModel() takes no ownership, so it is files_ that keeps the source alive for this
    // proxy.
    setSourceModel(files_.get());
    connect(files_.get(), &Application::StatusFiles::countChanged, this, &StatusList::countChanged);
    connect(files_.get(), &Application::StatusFiles::batchStarting, this, &StatusList::batchStarting);
    connect(files_.get(), &Application::StatusFiles::batchCompleted, this, &StatusList::batchCompleted);
}

StatusRow StatusList::at(int position) const
{
    return StatusRow { .file = files_->at(position), .fromIndex = files_->isStaged() };
}

QVariant StatusList::rowAt(int position) const
{
    // Views get an invalid QVariant for a bad position instead of the exception at() raises.
    if (position < 0 || position >= count())
        return QVariant();
    return QVariant::fromValue(at(position));
}

int StatusList::indexOf(const StatusRow& row) const
{
    // One path can be both staged and unstaged, so the side is compared before the path.
    if (row.fromIndex != files_->isStaged())
        return -1;
    // Only the path is looked up, so a row made before the file's state changed still finds its
    // position.
    return files_->indexOf(row.file.path);
}

int StatusList::indexOfRow(const QVariant& row) const
{
    if (!row.canConvert<StatusRow>() || row.metaType() != QMetaType::fromType<StatusRow>())
        return -1;
    return indexOf(row.value<StatusRow>());
}

QList<StatusRow> StatusList::rows() const
{
    QList<StatusRow> made;
    made.reserve(count());
    for (int position = 0; position < count(); ++position)
        made.append(at(position));
    return made;
}

QVariant StatusList::data(const QModelIndex& index, int role) const
{
    // RowRole is numbered one past the source's IsSubmoduleRole, so smaller numbers,
    // Qt::DisplayRole among them, belong to the source. A role added to StatusFiles after that one
    // would overlap unless RowRole moves with it.
    if (role < RowRole)
        return QIdentityProxyModel::data(index, role);
    // Checked before at() is called, because at() throws outside the list.
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    const StatusRow row = at(index.row());
    switch (static_cast<Role>(role)) {
    case RowRole: return QVariant::fromValue(row);
    case PathTextRole: return row.pathText();
    case OriginalPathTextRole: return row.originalPathText();
    case SourceRole: return row.source();
    case CodeRole: return row.code();
    case DescriptionRole: return row.description();
    case IsFileRole: return row.isFile();
    case OffersIgnoreRole: return row.offersIgnore();
    }
    return QVariant();
}

QHash<int, QByteArray> StatusList::roleNames() const
{
    // Starting from the source's names lets a delegate use the file roles and the row roles
    // together.
    QHash<int, QByteArray> names = files_->roleNames();
    names.insert(RowRole, QByteArrayLiteral("row"));
    names.insert(PathTextRole, QByteArrayLiteral("pathText"));
    names.insert(OriginalPathTextRole, QByteArrayLiteral("originalPathText"));
    names.insert(SourceRole, QByteArrayLiteral("source"));
    names.insert(CodeRole, QByteArrayLiteral("code"));
    names.insert(DescriptionRole, QByteArrayLiteral("description"));
    names.insert(IsFileRole, QByteArrayLiteral("isFile"));
    names.insert(OffersIgnoreRole, QByteArrayLiteral("offersIgnore"));
    return names;
}

} // namespace Orvo::ViewModels
