#pragma once

#include "Desktop/Platform/StorageProvider.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

class QQmlEngine;
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace Orvo::Desktop {

// Ends once a dialog was accepted or rejected.
class DialogOutcome final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    bool accepted() const noexcept { return accepted_; }

public slots:
    void accept();
    void reject();

signals:
    void finished();

private:
    bool accepted_ = false;
};

// What the user chose in Qt Quick's own folder dialog, which highlights the first sub-folder of every folder it
// moves to and would answer that one: the folder shown, unless the user picked one of its rows after the last move.
// Every move takes the dialog's own highlight away. A path typed into the dialog's path field (Ctrl+L) is answered
// when Enter or Open is pressed while the field shows, if it names a folder (a relative one in the folder shown, "~"
// the home folder); otherwise the dialog stays open and says why under the field. A native dialog is left as it is.
// UI thread.
class FolderPickWatch final : public QObject {
    Q_OBJECT

public:
    explicit FolderPickWatch(QQuickWindow& window);

    // The folder to answer: the dialog's own answer for a native dialog.
    QUrl answer(const QUrl& dialogAnswer) const;
    // Why the typed path was refused, shown under the path field; empty when nothing was refused.
    QString refusal() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    // Follows the shown dialog's list when it is Qt Quick's (once).
    void hook();

private slots:
    void moved();
    void highlightChanged();
    void pathEdited();
    void openEnabledChanged();

private:
    void unhighlight();
    bool showsPathField() const;
    // Answers the typed folder, or refuses the path and keeps the dialog open.
    void openTypedPath();
    void refuse(const QString& reason);

    QPointer<QQuickWindow> window_;
    QPointer<QQuickItem> list_;
    QPointer<QObject> dialog_;
    QPointer<QQuickItem> pathField_;
    QPointer<QQuickItem> openButton_;
    QPointer<QQuickItem> refusal_;
    QUrl typed_;
    bool picked_ = false;
};

// The pickers of Qt Quick Dialogs (FolderDialog, FileDialog), each made from a small component in the window's engine
// for one request and modal to the window. They use the desktop's own dialog when the platform theme offers one, and
// Qt Quick's otherwise. The folder picker starts in the folder picked last, or in the home folder.
class QuickStorageProvider final : public StorageProvider {
public:
    QuickStorageProvider(QQuickWindow& window, QQmlEngine& engine);

    bool canPickFolders() const override { return true; }
    QCoro::Task<QList<QUrl>> pickFolderAsync(QString title) override;
    QCoro::Task<std::optional<QUrl>> pickSaveFileAsync(
        QString title, QString suggestedName, bool promptOverwrite) override;
    QCoro::Task<QList<QUrl>> pickOpenFileAsync(QString title, QString filterName, QStringList patterns) override;

    // The dialog now open, if any (tests accept or reject it).
    QObject* openDialog() const { return open_; }

private:
    QObject* makeDialog(const QByteArray& source, const QVariantMap& properties);

    QPointer<QQuickWindow> window_;
    QPointer<QQmlEngine> engine_;
    QPointer<QObject> open_;
    QUrl lastFolder_;
};

} // namespace Orvo::Desktop
