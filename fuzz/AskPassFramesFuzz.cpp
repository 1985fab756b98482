// The askpass connection's bytes, as the pipe server reads them: frames are read from a local socket until the
// stream ends or a frame is refused. What is read must follow the wire format exactly: each payload is the length
// its 4-byte little-endian header gives, never more than the limit; a longer length is refused with
// InvalidDataException, a stream that ends inside a frame with IOException. Each payload is also read as a
// credential request, as the server does with the first.
#include "FuzzInput.h"

#include "Infrastructure/Accounts/Credentials/CredentialRequest.h"
#include "Infrastructure/Accounts/Credentials/PipeFrames.h"
#include "Infrastructure/Git/Processes/Descriptor.h"

#include <QList>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace {

enum class End { Clean, TooLarge, Cut };

// What the stream holds by the wire format alone: the payloads, and how reading ends.
struct Expected {
    QList<QByteArray> payloads;
    End end = End::Clean;
};

Expected expected(const QByteArray& stream)
{
    Expected result;
    qsizetype at = 0;
    while (at < stream.size()) {
        if (stream.size() - at < 4) {
            result.end = End::Cut;
            return result;
        }
        const auto byte = [&](qsizetype n) { return std::uint32_t(static_cast<unsigned char>(stream.at(at + n))); };
        const std::uint32_t length = byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
        if (length > std::uint32_t(Orvo::Infrastructure::PipeFrames::maximumPayload)) {
            result.end = End::TooLarge;
            return result;
        }
        if (stream.size() - at - 4 < qsizetype(length)) {
            result.end = End::Cut;
            return result;
        }
        result.payloads.append(stream.mid(at + 4, length));
        at += 4 + qsizetype(length);
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    using Infrastructure::Descriptor;
    const QByteArray stream = Fuzz::bytes(data, size);

    int ends[2] = { -1, -1 };
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        Fuzz::fail("no socket pair");
    const Descriptor reader(ends[0]);
    {
        const Descriptor writer(ends[1]);
        const int room = 1 << 20;
        ::setsockopt(writer.get(), SOL_SOCKET, SO_SNDBUF, &room, sizeof room);
        qsizetype at = 0;
        while (at < stream.size()) {
            const ssize_t written = ::write(writer.get(), stream.constData() + at, size_t(stream.size() - at));
            if (written <= 0)
                Fuzz::fail("the stream does not fit the socket");
            at += written;
        }
    }

    const Expected model = expected(stream);
    QList<QByteArray> payloads;
    End end = End::Clean;
    for (;;) {
        if (payloads.size() == model.payloads.size() && model.end == End::Clean)
            break;
        try {
            const QByteArray payload
                = Infrastructure::PipeFrames::read(reader.get(), Domain::CancellationToken::none());
            payloads.append(payload);
            Fuzz::allowing<Domain::FormatException>([&] { Infrastructure::CredentialRequest::fromJson(payload); });
        } catch (const Domain::InvalidDataException&) {
            end = End::TooLarge;
            break;
        } catch (const Domain::IOException&) {
            end = End::Cut;
            break;
        }
    }
    if (payloads != model.payloads)
        Fuzz::fail("the frames read are not the frames written");
    if (end != model.end)
        Fuzz::fail("the stream ended in another way than its bytes say");
    return 0;
}
