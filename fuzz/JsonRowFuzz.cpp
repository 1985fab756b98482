// One row of the settings files: the accounts file (first byte even) or the repository list (odd). A row that
// reads back is written and read again to the same value.
#include "FuzzInput.h"

#include "Domain/Accounts/AccountJson.h"
#include "Domain/Catalog/RepositoryEntryJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    if (size == 0)
        return 0;
    const QByteArray row = Fuzz::bytes(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        std::optional<Domain::AccountInfo> account;
        Fuzz::allowing<Domain::FormatException>([&] { account = Domain::AccountJson::read(row); });
        if (account) {
            const QByteArray written = Domain::AccountJson::write(*account);
            if (Domain::AccountJson::read(written) != *account)
                Fuzz::fail("an account does not survive writing", QString::fromUtf8(written));
        }
    } else {
        std::optional<Domain::RepositoryEntry> entry;
        Fuzz::allowing<Domain::FormatException>([&] { entry = Domain::RepositoryEntryJson::read(row); });
        if (entry) {
            const QByteArray written = Domain::RepositoryEntryJson::write(*entry);
            if (Domain::RepositoryEntryJson::read(written) != *entry)
                Fuzz::fail("a repository entry does not survive writing", QString::fromUtf8(written));
        }
    }
    return 0;
}
