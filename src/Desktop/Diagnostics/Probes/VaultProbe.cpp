/*
 * Sends one random secret through a store and back. The overload with only a token creates the
 * platform's store and hands it to the other, which asks the status, writes, reads, removes and
 * reads again. A failure of the write or the first read is held until the entry is removed and
 * only then rethrown, so the order of these steps matters.
 */
#include "Desktop/Diagnostics/Probes/VaultProbe.h"

#include "Desktop/Diagnostics/Probes/ProbeReport.h"
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Platform/Secrets/KeychainSecretStore.h"
#include "Infrastructure/Platform/Secrets/SecretBytes.h"

#include <QRandomGenerator>
#include <QUuid>

#include <exception>

namespace Orvo::Desktop::VaultProbe {

namespace {

// Over the whole length, whatever the bytes.
bool sameBytes(const QByteArray& left, const QByteArray& right)
{
    if (left.size() != right.size())
        return false;
    // Collects the differing bits of each pair: 0x41 against 0x43 leaves 0x02, and no later equal
    // byte clears it.
    unsigned char difference = 0;
    for (qsizetype index = 0; index < left.size(); ++index)
        difference |= static_cast<unsigned char>(left[index] ^ right[index]);
    return difference == 0;
}

} // namespace

int run(const Domain::CancellationToken& token)
{
    const std::unique_ptr<Infrastructure::ISecretStore> store
        = Infrastructure::SecretStoreFactory::createPlatformStore();
    return run(*store, token);
}

int run(Infrastructure::ISecretStore& store, const Domain::CancellationToken& token)
{
    using Infrastructure::SecretBytes::zero;
    const Domain::SecretStoreStatus status = store.status(token);
    if (status != Domain::SecretStoreStatus::Available) {
        ProbeReport::write(QStringLiteral("vault"), Infrastructure::SecretStoreException::statusName(status));
        return 3;
    }
    // A new UUID for each run keeps the entry apart from other entries and from a probe running at
    // the same time.
    const QString id = QStringLiteral("phase0-") + QUuid::createUuid().toString(QUuid::Id128);
    QByteArray secret(32, '\0');
    QRandomGenerator::system()->generate(secret.begin(), secret.end());

    std::exception_ptr failure;
    try {
        store.write(id, secret, token);
        std::optional<QByteArray> readBack = store.read(id, token);
        // A missing entry counts as different, so both end in the same exception.
        const bool same = readBack && sameBytes(*readBack, secret);
        if (readBack)
            zero(*readBack);
        if (!same)
            throw Domain::InvalidOperationException();
    } catch (...) {
        // Kept rather than left to propagate, since the removal below must come first; the pointer
        // keeps the exception alive after the handler.
        failure = std::current_exception();
    }
    // The comparison was the last use of the secret; the removal needs only the id.
    zero(secret);
    // Never skipped by an expired limit.
    store.remove(id, {});
    if (failure)
        std::rethrow_exception(failure);

    // The removal is proved by reading again: an entry still found has its copy zeroed before the
    // failure is thrown.
    if (std::optional<QByteArray> left = store.read(id, token)) {
        zero(*left);
        throw Domain::InvalidOperationException();
    }
    ProbeReport::write(QStringLiteral("vault"), QStringLiteral("Synthetic write/read/delete passed"));
    return 0;
}

} // namespace Orvo::Desktop::VaultProbe
