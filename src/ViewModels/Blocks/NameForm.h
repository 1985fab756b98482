#pragma once

#include "ViewModels/Blocks/Form.h"

#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

namespace Orvo::ViewModels {

// The base of the drafts that name something new (a branch, a renamed branch, a tag): the name the user types, what
// is wrong with it while it breaks a rule, and the line that says what is named. The dialogs that name something
// bind these alone; each draft keeps its own rules and its other fields. A changed name raises name, then nameError
// (hasNameError with it); a draft raises nameError when the names it checks against change, and subtitle when what
// is named changes. UI thread only.
class NameForm : public Orvo::ViewModels::Form {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A name form is offered by its view model.")
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(QString nameError READ nameError NOTIFY nameErrorChanged FINAL)
    Q_PROPERTY(bool hasNameError READ hasNameError NOTIFY nameErrorChanged FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY subtitleChanged FINAL)

public:
    virtual QString name() const = 0;
    virtual void setName(const QString& name) = 0;
    virtual QString nameError() const = 0;
    bool hasNameError() const { return !nameError().isEmpty(); }
    virtual QString subtitle() const = 0;

signals:
    void nameChanged();
    void nameErrorChanged();
    void subtitleChanged();

protected:
    using Form::Form;
};

} // namespace Orvo::ViewModels
