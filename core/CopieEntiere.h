// A setting or a table copied whole: a C array (plain numbers) byte for byte, since arrays do not
// assign; anything else by its own assignment.
#pragma once

#include <cstring>
#include <type_traits>

template <class T>
void CopierEntier(T& vers, const T& depuis)
{
    if constexpr (std::is_array_v<T>) {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(&vers, &depuis, sizeof(T));
    } else {
        vers = depuis;
    }
}
