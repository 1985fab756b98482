#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <limits>
#include <optional>

namespace Orvo::Infrastructure {

// How one strict decimal number is read: ASCII digits only (leading zeros allowed), with no white space and
// nothing else before or after them but the sign these rules allow.
template <typename Integer> struct DecimalRules {
    // One leading '+' or '-' (signed types only); a negative number may reach one past the limit, as two's
    // complement does.
    bool sign = false;
    // The largest value accepted (not below zero).
    Integer limit = std::numeric_limits<Integer>::max();
};

// What reading a strict decimal number found.
template <typename Integer> struct Decimal {
    // The number, when the text is one under the rules.
    std::optional<Integer> value;
    // Read from the left, the digits passed the limit before anything else was wrong with them.
    bool tooLarge = false;
};

// Turns git's output bytes into text, the same way everywhere: leniently where a garbled byte must
// not stop the client, strictly where the text goes back to git.
class GitBytes {
public:
    GitBytes() = delete;

    // Lenient UTF-8: every invalid sequence becomes U+FFFD; a leading byte-order mark stays as U+FEFF.
    static QString decodeLenient(QByteArrayView bytes);
    // Strict UTF-8: throws DecodingException at the first invalid sequence. A leading byte-order
    // mark is neither expected nor removed.
    static QString decodeStrict(QByteArrayView bytes);

    // Lenient decode with every trailing carriage return and line feed removed.
    static QString text(QByteArrayView bytes);
    // Strict decode with every trailing carriage return and line feed removed.
    static QString strictText(QByteArrayView bytes);
    // The first line of the trimmed output, without trailing carriage returns (one-line answers
    // such as "--version").
    static QString firstLine(QByteArrayView bytes);
    // Strict decode of one line with its single line end ("\n", "\r\n" or "\r") removed.
    static QString strictLine(QByteArrayView bytes);

    // A decimal number in git's output (bytes) or in text read from it, under the rules; callers give
    // the type, e.g. GitBytes::decimal<int>(text). Defined for int, qint64 and quint64.
    template <typename Integer>
    static Decimal<Integer> decimal(QByteArrayView bytes, const DecimalRules<Integer>& rules = {});
    template <typename Integer>
    static Decimal<Integer> decimal(QStringView text, const DecimalRules<Integer>& rules = {});
};

} // namespace Orvo::Infrastructure
