#pragma once

#include <cstdint>
#include <optional>

#include <QString>

namespace lumipane {

// Whole-number text: leading blanks, an optional sign, then decimal digits or "$"/"0x" and
// hexadecimal digits, nothing after. Out-of-range values are not numbers.
std::optional<std::int32_t> TryStrToInt(const QString &text);

// As TryStrToInt, raising EConvertError "'%s' is not a valid integer value" on failure.
std::int32_t StrToInt(const QString &text);

} // namespace lumipane
