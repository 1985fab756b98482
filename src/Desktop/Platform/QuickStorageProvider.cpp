#include "Desktop/Platform/QuickStorageProvider.h"

#include <QCoroSignal>
#include <QDir>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <stdexcept>

namespace Orvo::Desktop {

namespace {

QByteArray dialogSource(const char* type, const char* settings)
{
    return QByteArray("import QtQuick\nimport QtQuick.Dialogs\n") + type + " { " + settings + " }\n";
}

// Opens the dialog and waits until it was accepted or rejected (a dialog destroyed meanwhile, or one that could not
// be shown, counts as rejected).
QCoro::Task<bool> runDialog(QPointer<QObject> dialog)
{
    if (!dialog)
        co_return false;
    DialogOutcome outcome;
    QObject::connect(dialog, SIGNAL(accepted()), &outcome, SLOT(accept()));
    QObject::connect(dialog, SIGNAL(rejected()), &outcome, SLOT(reject()));
    QObject::connect(dialog, &QObject::destroyed, &outcome, &DialogOutcome::reject);
    QMetaObject::invokeMethod(dialog, "open");
    // A dialog that could not be shown (no native dialog, and Qt Quick's own failed to load) would never answer.
    if (!dialog || !dialog->property("visible").toBool())
        co_return false;
    co_await qCoro(&outcome, &DialogOutcome::finished);
    co_return outcome.accepted();
}

} // namespace

void DialogOutcome::accept()
{
    accepted_ = true;
    emit finished();
}

void DialogOutcome::reject()
{
    accepted_ = false;
    emit finished();
}

QuickStorageProvider::QuickStorageProvider(QQuickWindow& window, QQmlEngine& engine)
    : window_(&window)
    , engine_(&engine)
{
}

QObject* QuickStorageProvider::makeDialog(const QByteArray& source, const QVariantMap& properties)
{
    if (!engine_ || !window_)
        throw std::logic_error("The window is gone.");
    QQmlComponent component(engine_);
    component.setData(source, QUrl());
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("parentWindow"), QVariant::fromValue(static_cast<QWindow*>(window_.data())));
    QObject* const dialog = component.createWithInitialProperties(initial);
    if (!dialog)
        throw std::runtime_error(("The picker could not be created: " + component.errorString()).toStdString());
    dialog->setParent(window_);
    open_ = dialog;
    return dialog;
}

QCoro::Task<QList<QUrl>> QuickStorageProvider::pickFolderAsync(QString title)
{
    const QPointer<QObject> dialog
        = makeDialog(dialogSource("FolderDialog", ""), { { QStringLiteral("title"), title } });
    QCoro::Task<bool> running = runDialog(dialog);
    const bool accepted = co_await std::move(running);
    QList<QUrl> chosen;
    if (dialog) {
        if (accepted)
            chosen.append(dialog->property("selectedFolder").toUrl());
        dialog->deleteLater();
    }
    open_ = nullptr;
    co_return chosen;
}

QCoro::Task<std::optional<QUrl>> QuickStorageProvider::pickSaveFileAsync(
    QString title, QString suggestedName, bool promptOverwrite)
{
    const QString home = QDir::homePath();
    const QPointer<QObject> dialog
        = makeDialog(dialogSource("FileDialog",
                         promptOverwrite ? "fileMode: FileDialog.SaveFile"
                                         : "fileMode: FileDialog.SaveFile; options: FileDialog.DontConfirmOverwrite"),
            {
                { QStringLiteral("title"), title },
                { QStringLiteral("currentFolder"), QUrl::fromLocalFile(home) },
                { QStringLiteral("selectedFile"), QUrl::fromLocalFile(QDir(home).filePath(suggestedName)) },
            });
    QCoro::Task<bool> running = runDialog(dialog);
    const bool accepted = co_await std::move(running);
    std::optional<QUrl> chosen;
    if (dialog) {
        if (accepted)
            chosen = dialog->property("selectedFile").toUrl();
        dialog->deleteLater();
    }
    open_ = nullptr;
    co_return chosen;
}

QCoro::Task<QList<QUrl>> QuickStorageProvider::pickOpenFileAsync(
    QString title, QString filterName, QStringList patterns)
{
    const QString filter = filterName + QStringLiteral(" (") + patterns.join(u' ') + u')';
    const QPointer<QObject> dialog = makeDialog(dialogSource("FileDialog", "fileMode: FileDialog.OpenFile"),
        {
            { QStringLiteral("title"), title },
            { QStringLiteral("nameFilters"), QStringList { filter } },
        });
    QCoro::Task<bool> running = runDialog(dialog);
    const bool accepted = co_await std::move(running);
    QList<QUrl> chosen;
    if (dialog) {
        if (accepted)
            chosen = dialog->property("selectedFiles").value<QList<QUrl>>();
        dialog->deleteLater();
    }
    open_ = nullptr;
    co_return chosen;
}

} // namespace Orvo::Desktop
