/*
 * Keeps a dialog's open flag and notice, and runs its write as a coroutine whose result either
 * closes the dialog or sets the notice. Each setter emits its signal first, then calls changed().
 */
#include "ViewModels/Blocks/Form.h"

#include <QPointer>

#include <utility>

namespace Orvo::ViewModels {

Form::Form(QObject* parent)
    : QObject(parent)
{
}

Form::~Form() = default;

void Form::setIsOpen(bool open)
{
    if (isOpen_ == open)
        return;
    isOpen_ = open;
    emit isOpenChanged();
    changed(Property::IsOpen);
}

void Form::setNotice(const QString& notice)
{
    if (notice_ == notice)
        return;
    notice_ = notice;
    // hasNotice is announced with every change of the notice, after it.
    emit noticeChanged();
    changed(Property::Notice);
    emit hasNoticeChanged();
    changed(Property::HasNotice);
}

void Form::close()
{
    setIsOpen(false);
    setNotice(QString());
}

void Form::resetFields() { }

void Form::changed(Property) { }

Form::WriteTask Form::submitAsync(Write write, QString fallback)
{
    setNotice(QString());
    // The form may be destroyed while the write runs; the caller then still gets the result, but
    // no member is touched.
    const QPointer<Form> self(this);
    WriteTask writing = write();
    std::optional<Domain::GitWriteResult> result = co_await std::move(writing);
    if (!self)
        co_return result;
    if (result && result->started()) {
        // Closing comes first, so the fields are cleared when isOpen is already false.
        close();
        resetFields();
    } else {
        setNotice(result && !result->message.isEmpty() ? result->message : fallback);
    }
    co_return result;
}

} // namespace Orvo::ViewModels
