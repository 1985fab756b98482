/*
 * Builds the JSON report lines by hand and names failures by their runtime type. write wraps both
 * texts in a ProbeMessage, whose toJson escapes them one after the other; failureName supplies the
 * result text when a probe ended with an exception.
 */
#include "Desktop/Diagnostics/Probes/ProbeReport.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Orvo::Desktop {

namespace {

void appendString(QByteArray& json, const QString& text)
{
    if (text.isNull()) {
        json += "null";
        return;
    }
    json += '"';
    for (const QChar character : text) {
        const char16_t unit = character.unicode();
        switch (unit) {
        case u'"': json += "\\\""; continue;
        case u'\\': json += "\\\\"; continue;
        case u'\n': json += "\\n"; continue;
        case u'\r': json += "\\r"; continue;
        case u'\t': json += "\\t"; continue;
        case u'\b': json += "\\b"; continue;
        case u'\f': json += "\\f"; continue;
        case u'&':
        case u'\'':
        case u'+':
        case u'<':
        case u'>':
        case u'`': break;
        default:
            if (unit >= 0x20 && unit < 0x7F) {
                json += static_cast<char>(unit);
                continue;
            }
        }
        json += "\\u" + QByteArray::number(unit, 16).toUpper().rightJustified(4, '0');
    }
    json += '"';
}

} // namespace

QByteArray ProbeMessage::toJson() const
{
    QByteArray json = "{\"Probe\":";
    appendString(json, probe);
    json += ",\"Result\":";
    appendString(json, result);
    json += '}';
    return json;
}

namespace ProbeReport {

void write(const QString& probe, const QString& result)
{
    const QByteArray line = ProbeMessage { .probe = probe, .result = result }.toJson() + '\n';
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    // Standard output to a pipe is buffered in full, so without the flush a reader would see the
    // line only later.
    std::fflush(stdout);
}

QString failureName(const std::exception_ptr& failure)
{
    if (!failure)
        return QStringLiteral("Exception");
    const std::type_info* type = nullptr;
    try {
        // An exception_ptr does not tell its type. Rethrowing makes the failure the current
        // exception, whose type can be asked inside the handler; the type_info stays valid after
        // it.
        std::rethrow_exception(failure);
    } catch (...) {
        type = abi::__cxa_current_exception_type();
    }
    if (type == nullptr)
        return QStringLiteral("Exception");
    int status = 0;
    // The demangled name is allocated with malloc, hence std::free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
    QString name = status == 0 && readable ? QString::fromUtf8(readable.get()) : QString::fromUtf8(type->name());
    // Templates never name a failure here; the last part of the qualified name is the class.
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    // "std::bad_alloc" is cut to "bad_alloc", which the next check reports as
    // "OutOfMemoryException"; a name without "::" stays whole.
    if (colons >= 0)
        name = name.mid(colons + 2);
    if (name == QLatin1String("bad_alloc"))
        return QStringLiteral("OutOfMemoryException");
    return name;
}

} // namespace ProbeReport

} // namespace Orvo::Desktop
