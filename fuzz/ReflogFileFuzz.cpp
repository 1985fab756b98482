// Any bytes of a remote-tracking ref's reflog file. The former values read from it are either left to git or a list
// of at most one more than the reflog limit, each a full object id that is not the null id.
#include "FuzzInput.h"

#include "Domain/Paths/GitObjectId.h"
#include "Infrastructure/Git/Sync/UpstreamHistory.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Orvo;
    const QByteArray bytes = Fuzz::bytes(data, size);
    const std::optional<QStringList> former = Infrastructure::UpstreamHistory::formerFromBytes(bytes);
    if (!former)
        return 0;
    if (former->isEmpty() || former->size() > Infrastructure::UpstreamHistory::reflogLimit + 1)
        Fuzz::fail("a list of this length", QString::number(former->size()));
    for (const QString& id : *former) {
        if (!Domain::GitObjectId::isValid(id) || std::all_of(id.begin(), id.end(), [](QChar c) { return c == u'0'; }))
            Fuzz::fail("not a former value", id);
    }
    return 0;
}
