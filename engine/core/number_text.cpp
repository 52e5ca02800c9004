#include "engine/core/number_text.h"

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

namespace engine {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// "nan", or "nan(" followed by letters, digits and underscores and a closing ")".
bool IsNanWord(std::string_view text) {
    if (text.size() < 3 || !EqualsIgnoringCase(text.substr(0, 3), "nan")) return false;
    if (text.size() == 3) return true;
    if (text[3] != '(' || text.back() != ')') return false;
    for (char c : text.substr(4, text.size() - 5))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

struct Decimal {
    bool valid = false;
    bool anyNonZeroDigit = false;  // the digits before the exponent are not all zero
};

// Checks the decimal form; the conversion itself is left to the C library, which rounds
// correctly once it is handed only what it and std::from_chars read alike.
Decimal CheckDecimal(std::string_view text) {
    Decimal d;
    std::size_t i = 0;
    int digits = 0;
    auto digitRun = [&] {
        while (i < text.size() && IsDigit(text[i])) {
            if (text[i] != '0') d.anyNonZeroDigit = true;
            ++digits;
            ++i;
        }
    };
    digitRun();
    if (i < text.size() && text[i] == '.') {
        ++i;
        digitRun();
    }
    if (digits == 0) return d;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && IsDigit(text[i])) ++i;
        if (i == exponentStart) return d;
    }
    d.valid = i == text.size();
    return d;
}

template <class T>
T ConvertWithCLibrary(const std::string& text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text.c_str(), nullptr);
    else
        return std::strtod(text.c_str(), nullptr);
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    const T sign = negative ? T(-1) : T(1);
    if (EqualsIgnoringCase(text, "inf") || EqualsIgnoringCase(text, "infinity"))
        return sign * std::numeric_limits<T>::infinity();
    if (IsNanWord(text)) return std::copysign(std::numeric_limits<T>::quiet_NaN(), sign);

    const Decimal decimal = CheckDecimal(text);
    if (!decimal.valid) return std::nullopt;
    // The C library reads the decimal point of the current locale; hand it that one.
    std::string copy(text);
    const char* point = std::localeconv()->decimal_point;
    if (point != nullptr && point[0] != '\0' && point[0] != '.') {
        const std::size_t at = copy.find('.');
        if (at != std::string::npos) copy.replace(at, 1, point);
    }
    const T value = ConvertWithCLibrary<T>(copy);
    if (std::isinf(value)) return std::nullopt;
    if (value == 0 && decimal.anyNonZeroDigit) return std::nullopt;
    return sign * value;
}

}  // namespace

std::optional<double> ParseDouble(std::string_view text) {
    return Parse<double>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

}  // namespace engine
