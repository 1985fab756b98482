#pragma once

#include "Application/Live/DiffReader.h"
#include "Domain/Presentation/Diff/DiffDocument.h"
#include "ViewModels/Commands/AsyncCommand.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The content of one diff pane: the document its reader produced, whether that reader is busy, and the command
// that asks for the limited preview of a diff that was withheld. The reader is kept for the view model's whole life
// and never replaced. UI thread only.
class DiffViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A diff pane's content is offered by its page.")
    // A DiffDocument.
    Q_PROPERTY(QVariant document READ documentValue NOTIFY documentChanged FINAL)
    // The document's DiffPresentation, what the diff view draws.
    Q_PROPERTY(QVariant presentation READ presentationValue NOTIFY documentChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY documentChanged FINAL)
    Q_PROPERTY(bool canPreview READ canPreview NOTIFY documentChanged FINAL)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged FINAL)
    Q_PROPERTY(Orvo::ViewModels::Command* loadPreviewCommand READ loadPreviewCommand CONSTANT FINAL)

public:
    // The reader outlives the view model.
    explicit DiffViewModel(Application::DiffReader& reader, QObject* parent = nullptr);

    Application::DiffReader& reader() const noexcept { return reader_; }
    const Domain::DiffDocument& document() const noexcept { return document_; }
    // An equal document changes nothing.
    void setDocument(Domain::DiffDocument document);
    QString message() const { return document_.message; }
    bool canPreview() const noexcept { return document_.canPreview; }
    // A diff is being read; an in-place refresh does not count.
    bool isBusy() const noexcept { return reader_.isBusy(); }
    // Stops the reader's running read.
    void cancel();

    // Reads the limited preview of the shown diff; runs may overlap.
    AsyncCommand* loadPreviewCommand();

signals:
    void documentChanged();
    void isBusyChanged();

private:
    QVariant documentValue() const { return QVariant::fromValue(document_); }
    QVariant presentationValue() const { return QVariant::fromValue(document_.presentation); }

    Application::DiffReader& reader_;
    Domain::DiffDocument document_;
    AsyncCommand* loadPreviewCommand_ = nullptr;
};

} // namespace Orvo::ViewModels
