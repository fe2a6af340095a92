#pragma once
// What the C++20 library of the browser's toolchain (Emscripten 3.1.6, libc++ 14) and its C
// library lack and the game uses, in the same form as the desktop's library has it. Included
// before every source of the browser build only.
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <locale.h>
#include <memory>
#include <string>
#include <system_error>
#include <time.h>
#include <type_traits>

namespace sd_web_gaps {

// Decimal text to a floating-point value as std::from_chars does: no leading space or plus,
// the longest prefix that is a number, the value out of range reported and left unchanged. The
// browser's C library always runs in the "C" locale, so strtod reads '.' as the point.
template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value, std::chars_format format) {
    const std::size_t length = static_cast<std::size_t>(last - first);
    if (length == 0 || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
        return {first, std::errc::invalid_argument};
    std::string text(first, length);
    if (format == std::chars_format::hex) text.insert(text[0] == '-' ? 1 : 0, "0x");
    char* end = nullptr;
    errno = 0;
    const long double parsed = std::strtold(text.c_str(), &end);
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    std::size_t used = static_cast<std::size_t>(end - text.c_str());
    if (format == std::chars_format::hex) used -= 2;
    const char* stop = first + used;
    if (errno == ERANGE || (std::isfinite(parsed) && std::fabs(parsed) > std::numeric_limits<T>::max()))
        return {stop, std::errc::result_out_of_range};
    value = static_cast<T>(parsed);
    return {stop, std::errc()};
}

// The shortest text that reads back as the same value, as std::to_chars(first, last, value).
template <class T>
std::to_chars_result shortest(char* first, char* last, T value) {
    char buffer[64];
    int n = 0;
    if (std::isnan(value)) n = std::snprintf(buffer, sizeof buffer, std::signbit(value) ? "-nan" : "nan");
    else if (std::isinf(value)) n = std::snprintf(buffer, sizeof buffer, value < 0 ? "-inf" : "inf");
    else
        for (int precision = 1; precision <= std::numeric_limits<T>::max_digits10; ++precision) {
            n = std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
            if (static_cast<T>(std::strtod(buffer, nullptr)) == value) break;
        }
    // %g writes exponents with two digits at least ("1e-05"), as std::to_chars does.
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, buffer, static_cast<std::size_t>(n));
    return {first + n, std::errc()};
}

} // namespace sd_web_gaps

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return sd_web_gaps::parse(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return sd_web_gaps::parse(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, float value) { return sd_web_gaps::shortest(first, last, value); }
inline to_chars_result to_chars(char* first, char* last, double value) { return sd_web_gaps::shortest(first, last, value); }

template <class T>
    requires std::is_unbounded_array_v<T>
unique_ptr<T> make_unique_for_overwrite(size_t n) {
    return unique_ptr<T>(new remove_extent_t<T>[n]);
}
} // namespace std

// The browser's C library reads dates in its one locale.
inline char* strptime_l(const char* text, const char* format, struct tm* out, locale_t) {
    return strptime(text, format, out);
}
