#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace Orvo::Desktop {

// One report line of a head-less probe: which probe or outcome wrote it, and the outcome in words.
struct ProbeMessage {
    QString probe;
    QString result;

    bool operator==(const ProbeMessage&) const = default;

    // The line drivers parse: {"Probe":...,"Result":...} with no white space, a null text as JSON null, and every
    // character outside printable ASCII (and the characters markup reads: & ' + < > `) as a \u escape, so the line
    // is plain ASCII. Without its line end.
    QByteArray toJson() const;
};

namespace ProbeReport {

// Writes the message's JSON line and "\n" to standard output at once. The only writer of head-less report lines.
void write(const QString& probe, const QString& result);

// The class name, without namespace, of the failure being reported: "InvalidOperationException",
// "OperationCanceledException", "AccountException", "SecretStoreException" ...
QString failureName(const std::exception_ptr& failure);

} // namespace ProbeReport

} // namespace Orvo::Desktop
