#pragma once

#include <cstdint>
#include <optional>

#include <QString>

namespace lumipane {

// Whole-number text: leading blanks, an optional sign, then decimal digits or "$"/"0x" and
// hexadecimal digits, nothing after. Out-of-range values are not numbers.
std::optional<std::int32_t> tryParseInteger(const QString &text);

// As tryParseInteger, raising ConvertError "'%s' is not a valid integer value" on failure.
std::int32_t parseInteger(const QString &text);

} // namespace lumipane
