#pragma once

#include "Application/Catalog/LocalRepository.h"
#include "Application/Threading/TimeProvider.h"
#include "Domain/Catalog/RepositoryEntry.h"
#include "Domain/Catalog/RepositoryProbe.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <memory>

namespace Orvo::ViewModels {

// One row of the local repository list: a listed repository of the list model, worded for the page. Made once per
// listed repository and kept while the list model keeps that repository, so views and the selection survive
// re-reads. Its texts follow the repository's entry, link status and probe. UI thread only.
class LocalRepositoryRow final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A row is made by the local list.")
    Q_PROPERTY(Orvo::Application::LocalRepository* source READ source CONSTANT FINAL)
    Q_PROPERTY(Orvo::Domain::RepositoryEntry entry READ entry NOTIFY entryChanged FINAL)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged FINAL)
    Q_PROPERTY(QString path READ path NOTIFY pathChanged FINAL)
    Q_PROPERTY(QString branchText READ branchText NOTIFY branchTextChanged FINAL)
    Q_PROPERTY(QString remoteText READ remoteText NOTIFY remoteTextChanged FINAL)
    // Computed when read; not refreshed as time passes.
    Q_PROPERTY(QString lastOpenedText READ lastOpenedText NOTIFY lastOpenedTextChanged FINAL)
    Q_PROPERTY(Orvo::Domain::RepositoryLinkStatus status READ status NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged FINAL)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged FINAL)
    Q_PROPERTY(bool isBroken READ isBroken NOTIFY isBrokenChanged FINAL)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusTextChanged FINAL)
    Q_PROPERTY(QString linkText READ linkText NOTIFY linkTextChanged FINAL)

public:
    // The clock gives "now" for the last-opened text.
    LocalRepositoryRow(
        Application::LocalRepository* source, std::shared_ptr<Application::TimeProvider> clock, QObject* parent);

    // Null once the list model has let the repository go (the row is then on its way out too).
    Application::LocalRepository* source() const { return source_; }
    Domain::RepositoryEntry entry() const;
    QString name() const;
    QString path() const;
    // The branch, or "—" when it is not known.
    QString branchText() const;
    // The remote address, or "No origin remote".
    QString remoteText() const;
    QString lastOpenedText() const;
    Domain::RepositoryLinkStatus status() const;
    bool isChecking() const;
    bool isValid() const;
    bool isBroken() const;
    QString statusText() const;
    QString linkText() const;

signals:
    void entryChanged();
    void nameChanged();
    void pathChanged();
    void branchTextChanged();
    void remoteTextChanged();
    void lastOpenedTextChanged();
    void statusChanged();
    void isCheckingChanged();
    void isValidChanged();
    void isBrokenChanged();
    void statusTextChanged();
    void linkTextChanged();

private:
    QPointer<Application::LocalRepository> source_;
    std::shared_ptr<Application::TimeProvider> clock_;
};

} // namespace Orvo::ViewModels
