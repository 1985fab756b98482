/*
 * Builds the text of a write request through chained calls on one RecordText. The constructor
 * writes the shared members first, each add() appends one more and returns the builder, and text()
 * yields the whole, so members appear in the order of the calls.
 */
#pragma once

#include "Domain/Common/RecordText.h"
#include "Domain/Rebase/RewriteStep.h"
#include "Domain/Writes/WriteRequestBase.h"

#include <QList>
#include <QString>

#include <type_traits>

namespace Orvo::Domain {

// The diagnostic text form of a write request: the type name, the snapshot and progress sink, then its own members.
class RequestText {
public:
    RequestText(const QString& type, const WriteRequestBase& request)
        : text_(type)
    {
        text_.add("Expected", request.expected ? request.expected->toString() : QStringLiteral("null"));
        // The sink offers only report(), so its interface name stands for its presence.
        text_.add("Progress", request.progress ? QStringLiteral("IWriteProgress") : QStringLiteral("null"));
    }

    template <typename T> RequestText& add(const char* name, const T& value)
    {
        // Enums are written as their numbers. The branch not taken is discarded at compile time,
        // so RecordText needs no overload for each enum.
        if constexpr (std::is_enum_v<T>)
            text_.add(name, static_cast<int>(value));
        else
            text_.add(name, value);
        return *this;
    }

    // Being no template, this overload wins over the one above for a list of steps and turns each
    // step into its own record text.
    RequestText& add(const char* name, const QList<RewriteStep>& steps)
    {
        QStringList items;
        for (const RewriteStep& step : steps)
            items.append(RecordText(QStringLiteral("RewriteStep"))
                             .add("Id", step.id)
                             .add("Subject", step.subject)
                             .add("Original", step.original)
                             .add("Action", static_cast<int>(step.action))
                             .add("Message", step.message)
                             .text());
        text_.add(name, items);
        return *this;
    }

    QString text() const { return text_.text(); }

private:
    RecordText text_;
};

} // namespace Orvo::Domain
