#pragma once

#include "Domain/Writes/GitWriteResult.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <functional>
#include <optional>

namespace Orvo::ViewModels {

// The base of the draft dialogs (a tag, a stash, a branch, a merge, a rebase, a publish draft): whether the dialog
// is shown, the failure sentence it shows, closing it, clearing the draft's own fields, and submitting the draft's
// one write. The owning draft opens it and clears its fields when it opens.
//
// Setting a property to an equal value raises nothing; a changed notice raises notice, then hasNotice. Each changed
// signal is followed by changed(), which a draft overrides to react to its own isOpen and notice. UI thread only.
class Form : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A form is offered by its view model.")
    Q_PROPERTY(bool isOpen READ isOpen WRITE setIsOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(QString notice READ notice WRITE setNotice NOTIFY noticeChanged FINAL)
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY hasNoticeChanged FINAL)

public:
    using WriteTask = QCoro::Task<std::optional<Domain::GitWriteResult>>;
    using Write = std::function<WriteTask()>;

    enum class Property { IsOpen, Notice, HasNotice };

    ~Form() override;

    bool isOpen() const noexcept { return isOpen_; }
    void setIsOpen(bool open);
    const QString& notice() const noexcept { return notice_; }
    void setNotice(const QString& notice);
    bool hasNotice() const noexcept { return !notice_.isEmpty(); }

    // Hides the dialog and clears the notice.
    void close();
    // Clears the draft's own fields; the base has none.
    virtual void resetFields();

    // Clears the notice and runs the write. A write that started (succeeded, or stopped for conflict resolution)
    // closes the dialog and clears the fields; otherwise the notice shows the result's sentence, or the fallback
    // sentence when there is no result or it has none, and the draft stays as it was. Gives the write's result. A
    // failing write fails this task and leaves the dialog open with the notice cleared.
    WriteTask submitAsync(Write write, QString fallback);

signals:
    void isOpenChanged();
    void noticeChanged();
    void hasNoticeChanged();

protected:
    explicit Form(QObject* parent = nullptr);

    // Called after each changed signal of the form's own properties.
    virtual void changed(Property property);

private:
    bool isOpen_ = false;
    QString notice_;
};

} // namespace Orvo::ViewModels
