#pragma once

#include "Domain/Paths/GitPath.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Orvo::Domain {

// Builds the diagnostic text form of a record: "Type { Member = value, ... }".
// Absent values read "null"; lists are written in brackets.
class RecordText {
public:
    explicit RecordText(const QString& type)
        : text_(type + QLatin1String(" { "))
    {
    }

    RecordText& add(const char* name, const QString& value) { return raw(name, value); }
    RecordText& add(const char* name, const char* value) { return raw(name, QString::fromUtf8(value)); }
    RecordText& add(const char* name, bool value)
    {
        return raw(name, value ? QStringLiteral("True") : QStringLiteral("False"));
    }
    RecordText& add(const char* name, int value) { return raw(name, QString::number(value)); }
    RecordText& add(const char* name, QChar value) { return raw(name, QString(value)); }
    RecordText& add(const char* name, const GitPath& value) { return raw(name, value.toString()); }
    RecordText& add(const char* name, const QStringList& values)
    {
        return raw(name, QLatin1Char('[') + values.join(QLatin1String(", ")) + QLatin1Char(']'));
    }

    template <typename T> RecordText& add(const char* name, const std::optional<T>& value)
    {
        if (!value)
            return raw(name, QStringLiteral("null"));
        return add(name, *value);
    }

    // Records that have their own text form.
    template <typename T> RecordText& add(const char* name, const T& value) requires requires { value.toString(); }
    {
        return raw(name, value.toString());
    }

    template <typename T> RecordText& add(const char* name, const QList<T>& values)
    {
        QStringList items;
        for (const T& value : values)
            items.append(value.toString());
        return add(name, items);
    }

    QString text() const { return text_ + (first_ ? QLatin1String("}") : QLatin1String(" }")); }

private:
    RecordText& raw(const char* name, const QString& value)
    {
        if (!first_)
            text_ += QLatin1String(", ");
        first_ = false;
        text_ += QString::fromUtf8(name) + QLatin1String(" = ") + value;
        return *this;
    }

    QString text_;
    bool first_ = true;
};

} // namespace Orvo::Domain
