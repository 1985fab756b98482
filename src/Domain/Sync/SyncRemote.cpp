#include "Domain/Sync/SyncRemote.h"

#include "Domain/Common/RecordText.h"

namespace Orvo::Domain {

SyncRemote SyncRemote::withName(QString value) const
{
    SyncRemote copy = *this;
    copy.name_ = std::move(value);
    return copy;
}

SyncRemote SyncRemote::withFetchAddress(std::optional<QString> value) const
{
    SyncRemote copy = *this;
    copy.fetchAddress_ = std::move(value);
    return copy;
}

SyncRemote SyncRemote::withPushAddress(std::optional<QString> value) const
{
    SyncRemote copy = *this;
    copy.pushAddress_ = std::move(value);
    return copy;
}

SyncRemote SyncRemote::withConfigurationId(std::optional<QString> value) const
{
    SyncRemote copy = *this;
    copy.configurationId_ = std::move(value);
    return copy;
}

SyncRemote SyncRemote::withLimitation(QString value) const
{
    SyncRemote copy = *this;
    copy.limitation_ = std::move(value);
    return copy;
}

QString SyncRemote::toString() const
{
    return RecordText(QStringLiteral("SyncRemote"))
        .add("Name", name_)
        .add("FetchAddress", fetchAddress_)
        .add("PushAddress", pushAddress_)
        .add("ConfigurationId", configurationId_)
        .add("Limitation", limitation_)
        .text();
}

} // namespace Orvo::Domain
