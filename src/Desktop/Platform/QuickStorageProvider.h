#pragma once

#include "Desktop/Platform/StorageProvider.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>

class QQmlEngine;
#include <QQuickWindow>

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

// The pickers of Qt Quick Dialogs (FolderDialog, FileDialog), each made from a small component in the window's engine
// for one request and modal to the window. They use the desktop's own dialog when the platform theme offers one, and
// Qt Quick's otherwise.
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
};

} // namespace Orvo::Desktop
