#pragma once

#include "Domain/Writes/GitWriteResult.h"
#include "ViewModels/Blocks/ConfirmationBase.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

namespace Orvo::ViewModels {

namespace Detail {

// What a confirmed write leaves the dialog showing: the fallback sentence when the write gave no result at all, no
// message when it started (succeeded, or stopped for conflict resolution), otherwise the result's own sentence, or
// no message when it has none. A plain function rather than a capturing lambda, so that its arguments live in the
// coroutine's frame.
template <typename T>
QCoro::Task<std::optional<QString>> confirmedWrite(
    std::function<QCoro::Task<std::optional<Domain::GitWriteResult>>(T)> write, QString fallback, T subject)
{
    QCoro::Task<std::optional<Domain::GitWriteResult>> writing = write(std::move(subject));
    const std::optional<Domain::GitWriteResult> result = co_await std::move(writing);
    if (!result)
        co_return fallback;
    if (result->started() || result->message.isEmpty())
        co_return std::nullopt;
    co_return result->message;
}

} // namespace Detail

// The confirm-before-acting block for subjects of type T (a record compared by value, or a pointer to an object
// compared by identity). See ConfirmationBase for the behaviour; this adds the subject and the functions over it.
template <typename T> class Confirmation final : public ConfirmationBase {
public:
    using Confirm = std::function<QCoro::Task<std::optional<QString>>(T)>;
    using Write = std::function<QCoro::Task<std::optional<Domain::GitWriteResult>>(T)>;
    using TextOf = std::function<QString(const T&)>;

    // Confirms through the function, which answers the message to keep the dialog open with (none closes it). The
    // guard defaults to the repository's canWrite.
    Confirmation(
        Application::Repository& repository, Confirm confirm, TextOf text, Guard guard = {}, QObject* parent = nullptr)
        : ConfirmationBase(&repository, std::move(guard), parent)
        , confirm_(std::move(confirm))
        , text_(std::move(text))
    {
    }

    // Confirms by running a write: no result shows the fallback sentence, a started write closes the dialog, any
    // other result shows its own sentence (a result without one closes the dialog).
    Confirmation(Application::Repository& repository, Write write, TextOf text, QString fallback, Guard guard = {},
        QObject* parent = nullptr)
        : Confirmation(repository, confirmingWrite(std::move(write), std::move(fallback)), std::move(text),
            std::move(guard), parent)
    {
    }

    // Without a repository: the guard is required, and the owner asks the confirm command again when it changes.
    Confirmation(Confirm confirm, TextOf text, Guard guard, QObject* parent = nullptr)
        : ConfirmationBase(nullptr, std::move(guard), parent)
        , confirm_(std::move(confirm))
        , text_(std::move(text))
    {
    }

    const std::optional<T>& subject() const noexcept { return subject_; }
    bool isOpen() const override { return subject_.has_value(); }

    // Shows the subject with no message; does not look at whether a confirmed action runs.
    void request(T subject)
    {
        setMessage(QString());
        setSubject(std::move(subject));
    }

private:
    static Confirm confirmingWrite(Write write, QString fallback)
    {
        return [write = std::move(write), fallback = std::move(fallback)](
                   T subject) { return Detail::confirmedWrite<T>(write, fallback, std::move(subject)); };
    }

    void setSubject(std::optional<T> subject)
    {
        if (subject_ == subject)
            return;
        subject_ = std::move(subject);
        announceSubject();
    }

    QVariant subjectValue() const override
    {
        if (!subject_)
            return QVariant();
        return QVariant::fromValue(*subject_);
    }

    QString subjectText() const override { return subject_ && text_ ? text_(*subject_) : QString(); }

    std::function<ConfirmTask()> boundConfirm() const override
    {
        if (!subject_)
            return {};
        return [confirm = confirm_, subject = *subject_] { return confirm(subject); };
    }

    void clearSubject() override { setSubject(std::nullopt); }

    Confirm confirm_;
    TextOf text_;
    std::optional<T> subject_;
};

} // namespace Orvo::ViewModels
