#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace Orvo::Domain {

// Base of every error the project throws. The message is plain text meant for
// diagnostics or, where a caller says so, for the user.
class OrvoException : public std::exception {
public:
    explicit OrvoException(QString message)
        : message_(std::move(message))
        , utf8_(message_.toUtf8())
    {
    }
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// The general error kinds of the platform, named after what they stand for.
#define ORVO_EXCEPTION(Name, Base, DefaultMessage)                                                                     \
    class Name : public Base {                                                                                         \
    public:                                                                                                            \
        explicit Name(QString message = QStringLiteral(DefaultMessage))                                                \
            : Base(std::move(message))                                                                                 \
        {                                                                                                              \
        }                                                                                                              \
    }

ORVO_EXCEPTION(IOException, OrvoException, "An I/O error occurred.");
ORVO_EXCEPTION(AccessDeniedException, OrvoException, "Access to the path is denied.");
ORVO_EXCEPTION(ArgumentException, OrvoException, "Value does not fall within the expected range.");
ORVO_EXCEPTION(
    ArgumentOutOfRangeException, ArgumentException, "Specified argument was out of the range of valid values.");
ORVO_EXCEPTION(DecodingException, ArgumentException, "The bytes are not valid UTF-8.");
ORVO_EXCEPTION(NotSupportedException, OrvoException, "Specified method is not supported.");
ORVO_EXCEPTION(FormatException, OrvoException, "Input string was not in a correct format.");
// Bytes that break the rules of their format, such as a frame announcing more than its limit.
ORVO_EXCEPTION(InvalidDataException, OrvoException, "Found invalid data while decoding.");
ORVO_EXCEPTION(
    InvalidOperationException, OrvoException, "Operation is not valid due to the current state of the object.");
ORVO_EXCEPTION(ObjectDisposedException, InvalidOperationException, "Cannot access a disposed object.");
ORVO_EXCEPTION(OperationCanceledException, OrvoException, "The operation was canceled.");
ORVO_EXCEPTION(TimeoutException, OrvoException, "The operation has timed out.");
// A program could not be started, or another call into the operating system failed.
ORVO_EXCEPTION(SystemException, OrvoException, "The operating system reported an error.");

#undef ORVO_EXCEPTION

} // namespace Orvo::Domain
