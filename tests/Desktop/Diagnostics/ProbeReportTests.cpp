/*
 * Pins down the two texts a probe reports with: the JSON form of a message and the name given to a
 * caught failure. Both are compared exactly, without running a probe.
 */
#include "Desktop/Diagnostics/Probes/ProbeReport.h"
#include "Domain/Errors/OrvoException.h"
#include "Domain/Errors/RepositoryException.h"
#include "Infrastructure/Platform/Secrets/ISecretStore.h"

#include "Support/CaseNames.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

namespace Orvo::Tests {
namespace {

using Desktop::ProbeMessage;

struct JsonCase {
    std::string name;
    ProbeMessage message;
    // Without a line feed at the end, which the printed output of a probe does have.
    QByteArray json;
};

void PrintTo(const JsonCase& json, std::ostream* out)
{
    *out << json.name;
}

class ProbeLineForm : public testing::TestWithParam<JsonCase> { };

TEST_P(ProbeLineForm, IsCompactAsciiJson)
{
    EXPECT_EQ(GetParam().message.toJson(), GetParam().json);
}

// Everything outside ASCII is escaped with four upper-case hex digits, and so are markup
// characters and 0x7F. U+1F511 lies above U+FFFF and becomes the pair D83D, DD11. Quote,
// backslash, line feed and tab keep their short forms. A null QString is written as null, not as
// "".
INSTANTIATE_TEST_SUITE_P(Texts, ProbeLineForm,
    testing::Values(
        JsonCase { "Plain", { QStringLiteral("vault"), QStringLiteral("Synthetic write/read/delete passed") },
            "{\"Probe\":\"vault\",\"Result\":\"Synthetic write/read/delete passed\"}" },
        JsonCase { "QuoteAndBackslash", { QStringLiteral("a\"b"), QStringLiteral("c\\d") },
            "{\"Probe\":\"a\\\"b\",\"Result\":\"c\\\\d\"}" },
        JsonCase { "ControlCharacters", { QStringLiteral("\n\t"), QString(QChar(0x01)) + QChar(0x7F) },
            "{\"Probe\":\"\\n\\t\",\"Result\":\"\\u0001\\u007F\"}" },
        JsonCase { "OutsideAscii", { QStringLiteral("caf\u00e9"), QString::fromUtf8("\xF0\x9F\x94\x91") },
            "{\"Probe\":\"caf\\u00E9\",\"Result\":\"\\uD83D\\uDD11\"}" },
        JsonCase { "MarkupCharacters", { QStringLiteral("<&>"), QStringLiteral("'+`") },
            "{\"Probe\":\"\\u003C\\u0026\\u003E\",\"Result\":\"\\u0027\\u002B\\u0060\"}" },
        JsonCase { "Missing", { QStringLiteral("failure"), QString() }, "{\"Probe\":\"failure\",\"Result\":null}" }),
    CaseName());

struct FailureCase {
    std::string name;
    // Has to throw; if it returned, the test would ask for the name of a null exception pointer.
    std::function<void()> fail;
    QString className;
};

void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

class FailureNames : public testing::TestWithParam<FailureCase> { };

TEST_P(FailureNames, AreTheClassNamesWithoutNamespace)
{
    std::exception_ptr failure;
    try {
        GetParam().fail();
    } catch (...) {
        // The pointer keeps the exception alive after the catch block ends, so it can be named
        // outside it.
        failure = std::current_exception();
    }
    EXPECT_EQ(Desktop::ProbeReport::failureName(failure), GetParam().className);
}

// The project's own exceptions are reported by class name, with the namespace left off.
// std::bad_alloc is the exception to that and gets the fixed name OutOfMemoryException.
INSTANTIATE_TEST_SUITE_P(Failures, FailureNames,
    testing::Values(FailureCase { "InvalidOperation", [] { throw Domain::InvalidOperationException(); },
                        QStringLiteral("InvalidOperationException") },
        FailureCase { "Cancellation", [] { throw Domain::OperationCanceledException(); },
            QStringLiteral("OperationCanceledException") },
        FailureCase { "Account", [] { throw Domain::AccountException(QStringLiteral("x"), QString()); },
            QStringLiteral("AccountException") },
        FailureCase { "SecretStore",
            [] { throw Infrastructure::SecretStoreException(Domain::SecretStoreStatus::Locked); },
            QStringLiteral("SecretStoreException") },
        FailureCase { "OutOfMemory", [] { throw std::bad_alloc(); }, QStringLiteral("OutOfMemoryException") }),
    CaseName());

} // namespace
} // namespace Orvo::Tests
