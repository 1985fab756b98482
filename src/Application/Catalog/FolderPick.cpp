/*
 * Turns a picker coroutine's outcome into a plain value, catching both what the call itself throws
 * and what awaiting its task throws.
 */
#include "Application/Catalog/FolderPick.h"

#include "Domain/Errors/OrvoException.h"

namespace Orvo::Application {

QCoro::Task<FolderPick> FolderPick::askAsync(Picker picker)
{
    try {
        QCoro::Task<std::optional<QString>> picking = picker();
        std::optional<QString> path = co_await std::move(picking);
        co_return FolderPick { .path = std::move(path) };
    } catch (const Domain::OperationCanceledException&) {
        co_return FolderPick {};
    } catch (...) {
        co_return FolderPick { .failed = true };
    }
}

} // namespace Orvo::Application
