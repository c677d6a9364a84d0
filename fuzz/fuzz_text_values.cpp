// Colour texts and whole-number texts as the settings store holds them.
#include <charconv>
#include <cstring>
#include <optional>

#include <QPalette>

#include "fuzz/fuzz_support.h"
#include "shared/errors/errors.h"
#include "shared/text/color_text.h"
#include "shared/text/integer_text.h"

using namespace lumipane;
using namespace lumipane::fuzz;

namespace {

// An independent reading of the plain decimal form (blanks, sign, up to 18 digits), which fits
// in 64 bits; nothing for any other text.
std::optional<std::optional<std::int32_t>> plainDecimal(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    const QByteArray rest = text.mid(i).toLatin1();
    if (text.mid(i) != QString::fromLatin1(rest))
        return std::nullopt;
    const qsizetype digitsFrom = !rest.isEmpty() && (rest[0] == '-' || rest[0] == '+') ? 1 : 0;
    const qsizetype digits = rest.size() - digitsFrom;
    if (digits < 1 || digits > 18)
        return std::nullopt;
    for (qsizetype k = digitsFrom; k < rest.size(); ++k) {
        if (rest[k] < '0' || rest[k] > '9')
            return std::nullopt;
    }
    std::int64_t value = 0;
    std::from_chars(rest.constData() + digitsFrom, rest.constData() + rest.size(), value);
    if (rest[0] == '-')
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::optional<std::int32_t>();
    return std::optional<std::int32_t>(std::int32_t(value));
}

void checkInteger(const QString &text)
{
    const std::optional<std::int32_t> value = tryParseInteger(text);
    if (const auto expected = plainDecimal(text))
        FUZZ_CHECK(*expected == value, text);
    if (value) {
        FUZZ_CHECK(tryParseInteger(QString::number(*value)) == value, text);
        FUZZ_CHECK(parseInteger(text) == *value, text);
        return;
    }
    try {
        parseInteger(text);
        FUZZ_CHECK(false, QStringLiteral("parseInteger accepted ") + text);
    } catch (const ConvertError &e) {
        FUZZ_CHECK(e.message() == QStringLiteral("'%1' is not a valid integer value").arg(text),
            e.message());
    }
}

void checkColor(const QString &text)
{
    const std::optional<ColorCode> color = tryStringToColor(text);
    if (!color)
        return;
    const QString written = colorToString(*color);
    FUZZ_CHECK(tryStringToColor(written) == color, text + QStringLiteral(" -> ") + written);
    FUZZ_CHECK(colorToString(stringToColor(written)) == written, written);
}

void checkColorCode(ColorCode color)
{
    const QString written = colorToString(color);
    FUZZ_CHECK(stringToColor(written) == color, written);
    // Plain colours survive the trip through a drawn colour.
    if ((static_cast<std::uint32_t>(color) & 0xFF000000u) == 0)
        FUZZ_CHECK(qColorToColor(colorToQColor(color, QPalette())) == color, written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    for (const QString &text : { QString::fromUtf8(bytes), QString::fromLatin1(bytes) }) {
        checkInteger(text);
        checkColor(text);
    }
    if (size >= 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, 4);
        checkColorCode(static_cast<ColorCode>(bits));
    }
    return 0;
}
