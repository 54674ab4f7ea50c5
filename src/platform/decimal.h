#pragma once
// std::from_chars for every number type and standard library: libc++ (the
// web build's) has no floating-point from_chars, so floats and doubles go
// through fast_float, which reads the same general decimal format.
#include <charconv>
#include <fast_float/fast_float.h>
#include <type_traits>

namespace atomscope {

template <class T>
std::from_chars_result parseDecimal(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        const auto [end, error] = fast_float::from_chars(first, last, value);
        return {end, error};
    } else {
        return std::from_chars(first, last, value);
    }
}

}  // namespace atomscope
