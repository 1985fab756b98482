#pragma once

#include <QString>

#include <optional>

namespace Orvo::Domain {

// The remote the current branch synchronises with, as git's configuration describes it.
class SyncRemote {
public:
    SyncRemote() = default;
    SyncRemote(QString name, std::optional<QString> fetchAddress, std::optional<QString> pushAddress,
        std::optional<QString> configurationId, QString limitation)
        : name_(std::move(name))
        , fetchAddress_(std::move(fetchAddress))
        , pushAddress_(std::move(pushAddress))
        , configurationId_(std::move(configurationId))
        , limitation_(std::move(limitation))
    {
    }

    const QString& name() const noexcept { return name_; }
    const std::optional<QString>& fetchAddress() const noexcept { return fetchAddress_; }
    const std::optional<QString>& pushAddress() const noexcept { return pushAddress_; }
    // Identifies the remote's configuration as it was read.
    const std::optional<QString>& configurationId() const noexcept { return configurationId_; }
    // Why this remote cannot be synchronised; the empty text when it can.
    const QString& limitation() const noexcept { return limitation_; }

    SyncRemote withName(QString value) const;
    SyncRemote withFetchAddress(std::optional<QString> value) const;
    SyncRemote withPushAddress(std::optional<QString> value) const;
    SyncRemote withConfigurationId(std::optional<QString> value) const;
    SyncRemote withLimitation(QString value) const;

    QString toString() const;

    bool operator==(const SyncRemote& other) const = default;

private:
    QString name_;
    std::optional<QString> fetchAddress_;
    std::optional<QString> pushAddress_;
    std::optional<QString> configurationId_;
    QString limitation_;
};

} // namespace Orvo::Domain
