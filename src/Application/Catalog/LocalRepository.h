#pragma once

#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Catalog/RepositoryProbe.h"

#include <QObject>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::Application {

// One row of the repository list page: a listed entry and what the last probe of its folder found. UI thread.
class LocalRepository final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A listed repository belongs to the local list.")
    Q_PROPERTY(Orvo::Domain::RepositoryEntry entry READ entry NOTIFY entryChanged FINAL)
    Q_PROPERTY(Orvo::Domain::RepositoryLinkStatus status READ status NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged FINAL)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged FINAL)
    Q_PROPERTY(bool isBroken READ isBroken NOTIFY isBrokenChanged FINAL)

public:
    explicit LocalRepository(Domain::RepositoryEntry entry, QObject* parent = nullptr);

    const Domain::RepositoryEntry& entry() const noexcept { return entry_; }
    // Unknown until a probe or an addition says otherwise.
    Domain::RepositoryLinkStatus status() const noexcept { return status_; }
    // A probe of the folder holds one of the probe places.
    bool isChecking() const noexcept { return isChecking_; }
    bool isValid() const noexcept { return status_ == Domain::RepositoryLinkStatus::Valid; }
    // The folder is gone or no longer a usable working copy.
    bool isBroken() const noexcept;

    void setEntry(const Domain::RepositoryEntry& entry);
    // Raises the changed signals of status, isValid and isBroken when it changes.
    void setStatus(Domain::RepositoryLinkStatus status);
    void setChecking(bool checking);

    // Takes the probe's verdict; for a valid working copy whose branch or remote address moved, also the new ones
    // (true: the entry changed and is worth storing).
    bool apply(const Domain::RepositoryProbe& probe);

signals:
    void entryChanged();
    void statusChanged();
    void isCheckingChanged();
    void isValidChanged();
    void isBrokenChanged();

private:
    Domain::RepositoryEntry entry_;
    Domain::RepositoryLinkStatus status_ = Domain::RepositoryLinkStatus::Unknown;
    bool isChecking_ = false;
};

} // namespace Orvo::Application
