// The JSON payload of one askpass frame: the request the askpass client forwards. A request that reads back is
// written again as plain ASCII without markup characters and reads back to the same request.
#include "FuzzInput.h"

#include "Infrastructure/Accounts/Credentials/CredentialRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    const QByteArray payload = Fuzz::bytes(data, size);
    std::optional<Infrastructure::CredentialRequest> request;
    Fuzz::allowing<Domain::FormatException>([&] { request = Infrastructure::CredentialRequest::fromJson(payload); });
    if (!request)
        return 0;
    const QByteArray written = request->toJson();
    for (const char byte : written) {
        const auto unit = static_cast<unsigned char>(byte);
        if (unit < 0x20 || unit >= 0x7F || QByteArrayView("&'+<>`").contains(byte))
            Fuzz::fail("a request is written with a character it promises to escape", QString::fromLatin1(written));
    }
    std::optional<Infrastructure::CredentialRequest> again;
    try {
        again = Infrastructure::CredentialRequest::fromJson(written);
    } catch (const Domain::FormatException&) {
        Fuzz::fail("a written request cannot be read", QString::fromLatin1(written));
    }
    if (again != request)
        Fuzz::fail("a request does not survive writing", QString::fromLatin1(written));
    return 0;
}
