// Any record of the commit details read, unsigned or signed. Parsing either refuses it with a format error or
// gives a commit whose id and parents are object ids and whose subject fits its limit.
#include "FuzzInput.h"

#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/History/CommitRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    const QByteArray input = Fuzz::bytes(data, size);
    const auto check = [](const Infrastructure::CommitRecord& record) {
        if (!Domain::GitObjectId::isValid(QStringView(record.summary.id)))
            Fuzz::fail("invalid id accepted", record.summary.id);
        for (const QString& parent : record.summary.parents) {
            if (!Domain::GitObjectId::isValid(QStringView(parent)))
                Fuzz::fail("invalid parent accepted", parent);
        }
        if (record.summary.subject.size() > 1025)
            Fuzz::fail("subject over its limit", record.summary.subject);
    };
    Fuzz::allowing<Domain::FormatException>([&] { check(Infrastructure::CommitRecord::parse(input)); });
    Fuzz::allowing<Domain::FormatException>(
        [&] { check(Infrastructure::CommitRecord::parseSigned(input, QString()).first); });
    return 0;
}
