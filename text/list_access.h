#pragma once

#include "text/exceptions.h"

#include <cstddef>

// Range-tested element access of a circle list (or any sequence): a position
// not below the number of elements raises the list range error.
template <typename List>
auto& CheckedAt(List& list, long long index) {
    if (index < 0 || static_cast<unsigned long long>(index) >= list.size())
        throw EListError(index);
    return list[static_cast<std::size_t>(index)];
}
