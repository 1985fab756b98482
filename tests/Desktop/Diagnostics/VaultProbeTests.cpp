/*
 * Runs the vault probe against a store in memory and checks its exit code or failure, its printed
 * report and the ids it wrote and removed. Each case pairs a store status with one fault, which
 * FaultyStore applies around a working memory store while it logs the calls. A status other than
 * Available must end the run before any write. With Available, one entry is written and its
 * removal asked for, even when the write itself was refused.
 */
#include "Desktop/Diagnostics/Probes/ProbeReport.h"
#include "Desktop/Diagnostics/Probes/VaultProbe.h"
#include "Infrastructure/Platform/Secrets/MemorySecretStore.h"

#include "Desktop/Diagnostics/ProbeRuns.h"
#include "Support/CaseNames.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace Orvo::Tests {
namespace {

using Domain::SecretStoreStatus;

// One fault per store, so a failing case points at one step of the write, read and delete round.
enum class StoreFault { None, OtherBytes, KeepsAfterDeletion, RefusesWrite };

// A store in memory that reports the given status and misbehaves in one way, remembering what it was asked.
class FaultyStore final : public Infrastructure::ISecretStore {
public:
    FaultyStore(SecretStoreStatus status, StoreFault fault)
        : status_(status)
        , fault_(fault)
    {
    }

    SecretStoreStatus status(const Domain::CancellationToken&) override { return status_; }
    std::optional<QByteArray> read(const QString& id, const Domain::CancellationToken& token) override
    {
        // The stored bytes stay intact; only the returned copy is altered. Flipping the lowest bit
        // of the first byte keeps the length, so 0x41 would come back as 0x40 and only a
        // comparison of contents notices. Indexing byte 0 needs a secret that is not empty.
        std::optional<QByteArray> value = inner_.read(id, token);
        if (value && fault_ == StoreFault::OtherBytes)
            (*value)[0] = static_cast<char>((*value)[0] ^ 1);
        return value;
    }
    void write(const QString& id, QByteArrayView secret, const Domain::CancellationToken& token) override
    {
        // Logged before the fault throws, so a refused write still leaves its id for the test to
        // compare with the removal.
        written.append(id);
        if (fault_ == StoreFault::RefusesWrite)
            throw Infrastructure::SecretStoreException(SecretStoreStatus::Locked);
        inner_.write(id, secret, token);
    }
    void remove(const QString& id, const Domain::CancellationToken& token) override
    {
        // Logged even when the entry is kept: the caller sees a removal that returned normally,
        // and only a later read shows the entry.
        removed.append(id);
        if (fault_ != StoreFault::KeepsAfterDeletion)
            inner_.remove(id, token);
    }

    // Asks the inner store directly, past the read fault.
    bool holds(const QString& id) { return inner_.read(id, {}).has_value(); }

    QStringList written;
    QStringList removed;

private:
    Infrastructure::MemorySecretStore inner_;
    SecretStoreStatus status_;
    StoreFault fault_;
};

struct VaultCase {
    std::string name;
    SecretStoreStatus status;
    StoreFault fault;
    // The exit code, or the failure's class name.
    QString outcome;
    // The exact bytes printed, final newline included; empty where the run throws, as the probe
    // then reports nothing itself.
    QByteArray output;
};

void PrintTo(const VaultCase& vault, std::ostream* out)
{
    *out << vault.name;
}

class VaultProbeStores : public testing::TestWithParam<VaultCase> { };

TEST_P(VaultProbeStores, ReportAndLeaveNoEntryBehind)
{
    FaultyStore store(GetParam().status, GetParam().fault);
    CapturedOutput output;
    QString outcome;
    // An exit code and an exception end up in the same string, so one expected column covers both:
    // "3" for a locked store, "SecretStoreException" for a refused write.
    try {
        outcome = QString::number(Desktop::VaultProbe::run(store, {}));
    } catch (...) {
        outcome = Desktop::ProbeReport::failureName(std::current_exception());
    }
    EXPECT_EQ(outcome, GetParam().outcome);
    EXPECT_EQ(output.take(), GetParam().output);
    if (GetParam().status != SecretStoreStatus::Available) {
        EXPECT_EQ(store.written, QStringList());
        return;
    }
    // Fatal on failure, because first() below needs a list that is not empty.
    ASSERT_EQ(store.written.size(), 1);
    const QString id = store.written.first();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^phase0-[0-9a-f]{32}$")).match(id).hasMatch()) << id.toStdString();
    // Deleted whatever went wrong after the write.
    EXPECT_EQ(store.removed, QStringList { id });
    EXPECT_EQ(store.holds(id), GetParam().fault == StoreFault::KeepsAfterDeletion);
}

INSTANTIATE_TEST_SUITE_P(Stores, VaultProbeStores,
    testing::Values(VaultCase { "Working", SecretStoreStatus::Available, StoreFault::None, QStringLiteral("0"),
                        "{\"Probe\":\"vault\",\"Result\":\"Synthetic write/read/delete passed\"}\n" },
        VaultCase { "ReadsOtherBytes", SecretStoreStatus::Available, StoreFault::OtherBytes,
            QStringLiteral("InvalidOperationException"), QByteArray() },
        VaultCase { "KeepsTheEntryAfterDeletion", SecretStoreStatus::Available, StoreFault::KeepsAfterDeletion,
            QStringLiteral("InvalidOperationException"), QByteArray() },
        VaultCase { "RefusesTheWrite", SecretStoreStatus::Available, StoreFault::RefusesWrite,
            QStringLiteral("SecretStoreException"), QByteArray() },
        VaultCase { "Unavailable", SecretStoreStatus::Unavailable, StoreFault::None, QStringLiteral("3"),
            "{\"Probe\":\"vault\",\"Result\":\"Unavailable\"}\n" },
        VaultCase { "Locked", SecretStoreStatus::Locked, StoreFault::None, QStringLiteral("3"),
            "{\"Probe\":\"vault\",\"Result\":\"Locked\"}\n" },
        VaultCase { "MemoryOnly", SecretStoreStatus::MemoryOnly, StoreFault::None, QStringLiteral("3"),
            "{\"Probe\":\"vault\",\"Result\":\"MemoryOnly\"}\n" }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
