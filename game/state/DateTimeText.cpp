/*
 * Turns a moment into local date-time text and back. Both directions share one form string and
 * build a DeviceLocale for the call, leaving the process's own locale alone.
 */
#include "DateTimeText.h"

#include <clocale>
#include <cstring>
#include <locale.h>
#include <string>

namespace game::state {

namespace {

// The general date-time form: the locale's short date, then its long time.
constexpr const char* kGeneralForm = "%x %X";

// Owns one locale handle and frees it, hence no copies.
class DeviceLocale {
public:
    DeviceLocale() {
        m_locale = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
        if (!m_locale) m_locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    }
    ~DeviceLocale() {
        if (m_locale) ::freelocale(m_locale);
    }
    DeviceLocale(const DeviceLocale&) = delete;
    DeviceLocale& operator=(const DeviceLocale&) = delete;
    locale_t get() const { return m_locale; }

private:
    locale_t m_locale = static_cast<locale_t>(nullptr);
};

} // namespace

std::string DateTimeText::format(std::time_t when) {
    DeviceLocale locale;
    std::tm local{};
    ::localtime_r(&when, &local);
    char buffer[128];
    std::size_t n = ::strftime_l(buffer, sizeof buffer, kGeneralForm, &local, locale.get());
    // strftime_l returns 0 when the text does not fit, which gives an empty string here.
    return std::string(buffer, n);
}

std::optional<std::time_t> DateTimeText::parse(std::string_view text) {
    if (text.empty() || text.size() > 120) return std::nullopt;
    const std::string copy(text);
    DeviceLocale locale;
    std::tm local{};
    const char* end = ::strptime_l(copy.c_str(), kGeneralForm, &local, locale.get());
    if (!end) return std::nullopt;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0') return std::nullopt;
    // A negative value makes mktime work out whether daylight saving applies; the zero from the
    // initialisation would claim it does not.
    local.tm_isdst = -1;
    std::time_t when = std::mktime(&local);
    // mktime signals failure with -1, so the second before the 1970 epoch also counts as not
    // parsed.
    if (when == static_cast<std::time_t>(-1)) return std::nullopt;
    return when;
}

} // namespace game::state
