#pragma once

#include <utility>

namespace Orvo::Tests {

// A changed copy of a record, for fixtures that vary one or two members of a base case:
// edited(clean(), [](auto& s) { s.head = std::nullopt; }).
template <class Record, class Edit> Record edited(Record record, Edit&& edit)
{
    std::forward<Edit>(edit)(record);
    return record;
}

} // namespace Orvo::Tests
