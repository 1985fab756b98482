/*
 * Sends frames through socket pairs and checks that they arrive whole or fail with the right
 * exception. A frame is a four-byte length, low byte first, then a payload of at most 16,384
 * bytes. Where the reader is to refuse a frame, the test puts hand-made bytes on the socket, so
 * the writer has no part in the result. The last tests cover the JSON form of a credential
 * request.
 */
#include "Domain/Errors/OrvoException.h"
#include "Infrastructure/Accounts/Credentials/AskPassTestSupport.h"
#include "Infrastructure/Accounts/Credentials/CredentialRequest.h"
#include "Infrastructure/Accounts/Credentials/PipeFrames.h"
#include "Infrastructure/Git/Processes/Descriptor.h"

#include <gtest/gtest.h>

#include <sys/ioctl.h>

namespace Orvo::Infrastructure {
namespace {

using Tests::socketPair;

// Shifting fixes the byte order whatever the machine's own is: 16,385 is 0x4001 and becomes 01 40
// 00 00.
QByteArray header(quint32 length)
{
    const char bytes[4] = { static_cast<char>(length & 0xFF), static_cast<char>((length >> 8) & 0xFF),
        static_cast<char>((length >> 16) & 0xFF), static_cast<char>((length >> 24) & 0xFF) };
    return QByteArray(bytes, 4);
}

int pendingBytes(int fd)
{
    int pending = 0;
    ::ioctl(fd, FIONREAD, &pending);
    return pending;
}

class PipeFrameSizes : public testing::TestWithParam<qsizetype> { };

TEST_P(PipeFrameSizes, PayloadsUpToTheLimitTravelWhole)
{
    const auto [writer, reader] = socketPair();
    const Descriptor writeEnd(writer);
    const Descriptor readEnd(reader);
    QByteArray payload(GetParam(), Qt::Uninitialized);
    // The bytes run 3, 10, 17 and so on, so neighbours differ and a shifted payload does not
    // compare equal.
    for (qsizetype index = 0; index < payload.size(); ++index)
        payload[index] = static_cast<char>(index * 7 + 3);

    // The writer has its own thread because a frame that outgrows the socket's buffer blocks until
    // someone reads.
    std::thread sender([&] { PipeFrames::write(writer, payload, {}); });
    const QByteArray received = PipeFrames::read(reader, {});
    sender.join();

    EXPECT_EQ(received, payload);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PipeFrameSizes, testing::Values(0, 1, 300, 16384));

TEST(PipeFrameLimits, AWriterRefusesOneByteOverTheLimitAndWritesNothing)
{
    const auto [writer, reader] = socketPair();
    const Descriptor writeEnd(writer);
    const Descriptor readEnd(reader);
    try {
        PipeFrames::write(writer, QByteArray(16385, 'x'), {});
        FAIL() << "a frame of 16,385 bytes was written";
    } catch (const Domain::InvalidDataException& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("IPC frame too large."));
    }
    // Not even the header went out, so the size is checked before the first byte is written.
    EXPECT_EQ(pendingBytes(reader), 0);
}

struct AnnouncedLength {
    const char* name;
    quint32 length;
};

void PrintTo(const AnnouncedLength& length, std::ostream* out)
{
    *out << length.name;
}

class PipeFrameAnnouncedLengths : public testing::TestWithParam<AnnouncedLength> { };

TEST_P(PipeFrameAnnouncedLengths, AReaderRefusesALengthOverTheLimit)
{
    const auto [writer, reader] = socketPair();
    const Descriptor writeEnd(writer);
    const Descriptor readEnd(reader);
    // Payload bytes follow the header, so the refusal comes from the announced length and not from
    // a lack of data.
    const QByteArray frame = header(GetParam().length) + QByteArray(64, 'x');
    ASSERT_EQ(::write(writer, frame.constData(), frame.size()), frame.size());
    try {
        PipeFrames::read(reader, {});
        FAIL() << "the frame was read";
    } catch (const Domain::InvalidDataException& failure) {
        EXPECT_EQ(failure.message(), QStringLiteral("Invalid IPC frame size."));
    }
}

// As signed 32-bit numbers the last two would be -2147483648 and -1, which a signed comparison
// with the limit would let through.
INSTANTIATE_TEST_SUITE_P(Lengths, PipeFrameAnnouncedLengths,
    testing::Values(AnnouncedLength { "OneOverTheLimit", 16385 }, AnnouncedLength { "TopBitSet", 0x80000000u },
        AnnouncedLength { "AllBitsSet", 0xFFFFFFFFu }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PipeFrameLimits, AStreamEndingInsideTheFrameIsAnInputOutputFailure)
{
    const auto [writer, reader] = socketPair();
    const Descriptor readEnd(reader);
    {
        // The write end closes with this scope, so the reader meets the end of the stream after 7
        // of 14 bytes instead of waiting for more.
        const Descriptor writeEnd(writer);
        const QByteArray partial = header(10) + "abc";
        ASSERT_EQ(::write(writer, partial.constData(), partial.size()), partial.size());
    }
    EXPECT_THROW(PipeFrames::read(reader, {}), Domain::IOException);
}

TEST(PipeFrameLimits, ACancelledReadEndsWithoutAFrame)
{
    const auto [writer, reader] = socketPair();
    const Descriptor writeEnd(writer);
    const Descriptor readEnd(reader);
    const Domain::CancellationSource source;
    // Nothing is written and both ends stay open, so the cancellation is what ends the read,
    // whether it comes before or during the wait.
    std::thread canceller([&] { source.cancel(); });
    EXPECT_THROW(PipeFrames::read(reader, source.token()), Domain::OperationCanceledException);
    canceller.join();
}

TEST(CredentialRequestJson, IsCompactWithBothPropertiesInOrderAndMarkupEscaped)
{
    const CredentialRequest request { .operationId = QStringLiteral("0123456789abcdef0123456789ABCDEF"),
        .prompt = QStringLiteral("Password for 'https://b\u00e9a@host/x<y>&z': ") };
    // Quotes, angle brackets, the ampersand and the accented letter become escapes with capital
    // hex digits, while the slashes and the at sign stay as they are.
    EXPECT_EQ(request.toJson(),
        QByteArray(
            R"({"OperationId":"0123456789abcdef0123456789ABCDEF","Prompt":"Password for \u0027https://b\u00E9a@host/x\u003Cy\u003E\u0026z\u0027: "})"));
    EXPECT_EQ(CredentialRequest::fromJson(request.toJson()), request);
}

TEST(CredentialRequestJson, ReadsAnyValidStringAndIgnoresOtherProperties)
{
    EXPECT_EQ(CredentialRequest::fromJson(R"( {"Extra":1,"Prompt":"p\u00e9","OperationId":"id"} )"),
        (CredentialRequest { .operationId = QStringLiteral("id"), .prompt = QStringLiteral("p\u00e9") }));
    // A JSON null is a valid answer without a request, unlike the payloads below, which throw.
    EXPECT_EQ(CredentialRequest::fromJson("null"), std::nullopt);
}

class CredentialRequestRefusals : public testing::TestWithParam<const char*> { };

TEST_P(CredentialRequestRefusals, AMissingOrNullPropertyIsAnError)
{
    EXPECT_THROW(CredentialRequest::fromJson(GetParam()), Domain::FormatException);
}

// Property names are matched by case, so the third payload counts as having neither property.
INSTANTIATE_TEST_SUITE_P(Payloads, CredentialRequestRefusals,
    testing::Values(R"({"OperationId":"id"})", R"({"OperationId":"id","Prompt":null})",
        R"({"operationId":"id","prompt":"p"})", R"({"OperationId":"id","Prompt":5})", "[]", "{", ""));

} // namespace
} // namespace Orvo::Infrastructure
