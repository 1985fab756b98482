/*
 * Gives QML the tag picker's rows and the state behind the create-tag dialog. A TagRow is a plain
 * value that computes both its texts from one tag. TagDraft fills in the name, error, subtitle and
 * reset of its base form and adds the message, signing, commit, remote and push. Texts computed
 * from signing share signsTagsChanged, and those computed from the remote share remoteChanged.
 */
#pragma once

#include "Domain/History/HistoryCommit.h"
#include "Domain/Tags/TagInfo.h"
#include "Domain/Tags/TagOperation.h"
#include "ViewModels/Blocks/NameForm.h"

#include <QMetaType>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <optional>

namespace Orvo::ViewModels {

// One row of the tag picker: the tag's name, and its commit's short id and subject.
struct TagRow {
    // A gadget has properties but no signals, so a changed tag reaches the view as a new row. The
    // macro also leaves the section private, hence the public label below.
    Q_GADGET
    // A value type of the QML module: a tag picker row binds through a "tagRow" property.
    QML_VALUE_TYPE(tagRow)
    Q_PROPERTY(QString title READ title FINAL)
    Q_PROPERTY(QString detail READ detail FINAL)

public:
    Domain::TagInfo tag;

    QString title() const { return tag.name; }
    QString detail() const;

    // Compares the whole tag, not only the two texts shown.
    bool operator==(const TagRow& other) const = default;
};

// The create-tag dialog: the name, the message (required where tags are signed), the commit to tag and whether to
// push the new tag to the push remote.
class TagDraft : public Orvo::ViewModels::NameForm {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The create-tag dialog is offered by the tag picker.")
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged FINAL)
    Q_PROPERTY(bool signsTags READ signsTags WRITE setSignsTags NOTIFY signsTagsChanged FINAL)
    Q_PROPERTY(QString remote READ remoteName NOTIFY remoteChanged FINAL)
    Q_PROPERTY(bool push READ push WRITE setPush NOTIFY pushChanged FINAL)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isValidChanged FINAL)
    Q_PROPERTY(QString messageLabel READ messageLabel NOTIFY signsTagsChanged FINAL)
    Q_PROPERTY(QString messageHint READ messageHint NOTIFY signsTagsChanged FINAL)
    Q_PROPERTY(bool canPush READ canPush NOTIFY remoteChanged FINAL)
    Q_PROPERTY(QString pushLabel READ pushLabel NOTIFY remoteChanged FINAL)

public:
    explicit TagDraft(QObject* parent = nullptr);

    QString name() const override { return name_; }
    void setName(const QString& name) override;
    const QString& message() const noexcept { return message_; }
    void setMessage(const QString& message);
    bool signsTags() const noexcept { return signsTags_; }
    void setSignsTags(bool signs);
    const std::optional<Domain::HistoryCommit>& commit() const noexcept { return commit_; }
    void setCommit(std::optional<Domain::HistoryCommit> commit);
    const std::optional<QString>& remote() const noexcept { return remote_; }
    // QML gets an empty string when there is no remote; canPush() tells whether there is one.
    QString remoteName() const { return remote_.value_or(QString()); }
    void setRemote(std::optional<QString> remote);
    bool push() const noexcept { return push_; }
    void setPush(bool push);

    QString nameError() const override;
    bool isValid() const;
    QString subtitle() const override;
    QString messageLabel() const;
    QString messageHint() const;
    bool canPush() const { return remote_.has_value(); }
    QString pushLabel() const;

    // Starts a new draft, and whatever the last one held is lost.
    void open(Domain::HistoryCommit commit, std::optional<QString> remote, bool signsTags);
    Domain::TagOperation toOperation() const;
    void resetFields() override;

signals:
    void messageChanged();
    void signsTagsChanged();
    void commitChanged();
    void remoteChanged();
    void pushChanged();
    // Raised whenever an input of isValid() changes, even if the answer stays the same.
    void isValidChanged();

private:
    QString name_;
    QString message_;
    bool signsTags_ = false;
    // Empty until open() and again after resetFields(); the draft is not valid while it is.
    std::optional<Domain::HistoryCommit> commit_;
    std::optional<QString> remote_;
    bool push_ = false;
};

} // namespace Orvo::ViewModels

// Lets a QVariant carry a row. The macro has to stand outside any namespace, which is why the name
// is written in full.
Q_DECLARE_METATYPE(Orvo::ViewModels::TagRow)
