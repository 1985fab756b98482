#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace Orvo::Desktop {

// The window's file and folder pickers. Each picker is modal to its window and answers the chosen items as addresses
// (a local file or folder is a file address); nothing when the user cancelled. UI thread.
class StorageProvider {
public:
    virtual ~StorageProvider() = default;

    virtual bool canPickFolders() const = 0;
    // One folder at most.
    virtual QCoro::Task<QList<QUrl>> pickFolderAsync(QString title) = 0;
    // The file name is suggested in the picker; with promptOverwrite, choosing an existing file asks first.
    virtual QCoro::Task<std::optional<QUrl>> pickSaveFileAsync(
        QString title, QString suggestedName, bool promptOverwrite)
        = 0;
    // One existing file at most, shown through one filter of the given name and file name patterns.
    virtual QCoro::Task<QList<QUrl>> pickOpenFileAsync(QString title, QString filterName, QStringList patterns) = 0;
};

} // namespace Orvo::Desktop
