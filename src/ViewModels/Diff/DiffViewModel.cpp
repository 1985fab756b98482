/*
 * Keeps a copy of the reader's document for a diff pane and announces it when it differs from the
 * last one. The constructor takes the first copy directly, so a pane made late starts with what
 * the reader already holds.
 */
#include "ViewModels/Diff/DiffViewModel.h"

#include <utility>

namespace Orvo::ViewModels {

DiffViewModel::DiffViewModel(Application::DiffReader& reader, QObject* parent)
    : QObject(parent)
    , reader_(reader)
    , document_(reader.document())
{
    connect(&reader_, &Application::DiffReader::documentChanged, this, [this] { setDocument(reader_.document()); });
    connect(&reader_, &Application::DiffReader::isBusyChanged, this, &DiffViewModel::isBusyChanged);
}

void DiffViewModel::setDocument(Domain::DiffDocument document)
{
    if (document_ == document)
        return;
    document_ = std::move(document);
    emit documentChanged();
    // The command's test reads document_.canPreview, so it can be asked again only once the new
    // document is stored.
    loadPreviewCommand()->notifyCanExecuteChanged();
}

void DiffViewModel::cancel()
{
    reader_.cancel();
}

AsyncCommand* DiffViewModel::loadPreviewCommand()
{
    if (!loadPreviewCommand_)
        loadPreviewCommand_ = new AsyncCommand([this]() -> QCoro::Task<> { return reader_.readAsync(true); },
            [this] { return document_.canPreview; }, AsyncCommand::Overlap::Allowed, this);
    return loadPreviewCommand_;
}

} // namespace Orvo::ViewModels
