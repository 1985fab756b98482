#pragma once

#include <QString>

namespace Orvo::Domain {

// A configured remote. Both addresses are as shown to the user, without credentials.
class RepositoryRemote {
public:
    RepositoryRemote() = default;
    RepositoryRemote(QString name, QString fetchAddress, QString pushAddress)
        : name_(std::move(name))
        , fetchAddress_(std::move(fetchAddress))
        , pushAddress_(std::move(pushAddress))
    {
    }

    const QString& name() const noexcept { return name_; }
    const QString& fetchAddress() const noexcept { return fetchAddress_; }
    const QString& pushAddress() const noexcept { return pushAddress_; }

    RepositoryRemote withName(QString name) const
    {
        return RepositoryRemote(std::move(name), fetchAddress_, pushAddress_);
    }
    RepositoryRemote withFetchAddress(QString address) const
    {
        return RepositoryRemote(name_, std::move(address), pushAddress_);
    }
    RepositoryRemote withPushAddress(QString address) const
    {
        return RepositoryRemote(name_, fetchAddress_, std::move(address));
    }

    QString toString() const;

    bool operator==(const RepositoryRemote& other) const = default;

private:
    QString name_;
    QString fetchAddress_;
    QString pushAddress_;
};

} // namespace Orvo::Domain
