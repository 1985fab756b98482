#pragma once

#include "Domain/Accounts/DeviceLoginProgress.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// The code a GitHub device sign-in asks the user to type on GitHub's page, and whether that page was opened for
// this sign-in already. UI thread.
class DeviceLoginPrompt final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The device sign-in prompt belongs to the accounts page.")
    Q_PROPERTY(QString userCode READ userCode NOTIFY userCodeChanged FINAL)
    Q_PROPERTY(bool hasCode READ hasCode NOTIFY userCodeChanged FINAL)

public:
    explicit DeviceLoginPrompt(QObject* parent);

    const QString& userCode() const noexcept { return userCode_; }
    bool hasCode() const noexcept { return !userCode_.isEmpty(); }

    // Takes the step's code, if it has one; answers the page to open when the step names it and no page was opened
    // for this sign-in yet, so the browser opens once per sign-in.
    std::optional<QUrl> apply(const Domain::DeviceLoginProgress& progress);
    // No code, and the page may open again.
    void reset();

signals:
    void userCodeChanged();

private:
    void setUserCode(QString code);

    QString userCode_;
    bool pageOpened_ = false;
};

} // namespace Orvo::ViewModels
