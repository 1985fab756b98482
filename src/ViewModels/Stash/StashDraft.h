#pragma once

#include "Domain/Stash/StashOperation.h"
#include "ViewModels/Blocks/Form.h"

#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The create-stash dialog: the message (empty lets git name the stash after the branch) and whether untracked
// files go into the stash too. UI thread only.
class StashDraft : public Orvo::ViewModels::Form {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The stash dialog is offered by the stash view model.")
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)
    Q_PROPERTY(
        bool includeUntracked READ includeUntracked WRITE setIncludeUntracked NOTIFY includeUntrackedChanged FINAL)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged FINAL)

public:
    explicit StashDraft(QObject* parent = nullptr);

    const QString& message() const noexcept { return message_; }
    void setMessage(const QString& message);
    bool includeUntracked() const noexcept { return includeUntracked_; }
    void setIncludeUntracked(bool include);
    // At most 1,024 characters, no control character, not starting with "-" after leading blanks.
    bool isValid() const;

    // The trimmed message, the untracked choice, no stash id.
    Domain::StashOperation toOperation() const;
    void resetFields() override;

signals:
    void messageChanged();
    void includeUntrackedChanged();
    void isValidChanged();

private:
    QString message_;
    bool includeUntracked_ = false;
};

} // namespace Orvo::ViewModels
