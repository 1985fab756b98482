/*
 * Asks the storage provider for one file and reduces its answer to an optional local path.
 */
#include "Desktop/Platform/GitExecutablePicker.h"

namespace Orvo::Desktop {

QCoro::Task<std::optional<QString>> GitExecutablePicker::pickAsync(StorageProvider& storage)
{
    QCoro::Task<QList<QUrl>> picking
        = storage.pickOpenFileAsync(QStringLiteral("Choose git"), QStringLiteral("Git"), { QStringLiteral("git") });
    const QList<QUrl> chosen = co_await std::move(picking);
    // The empty check must come first, since front() needs a non-empty list.
    if (chosen.isEmpty() || !chosen.front().isLocalFile() || chosen.front().toLocalFile().isEmpty())
        co_return std::nullopt;
    co_return chosen.front().toLocalFile();
}

} // namespace Orvo::Desktop
