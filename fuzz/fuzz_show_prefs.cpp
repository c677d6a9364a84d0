// The slide-show preference code: any text read, and well-formed codes read back unchanged.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "shared/errors/errors.h"
#include "viewer/slideshow/show_prefs.h"

using namespace lumipane;
using namespace lumipane::fuzz;

namespace {

bool same(const ShowPrefs &a, const ShowPrefs &b)
{
    return a.includeGif() == b.includeGif() && a.includeJpg() == b.includeJpg()
        && a.includeBmp() == b.includeBmp() && a.showStats() == b.showStats()
        && a.advanceMode() == b.advanceMode() && a.seconds() == b.seconds();
}

// Any text: a failure is the conversion error of a timed code; what was read builds a code that
// reads back as the same preferences.
void checkAnyText(const QString &code)
{
    ShowPrefs prefs;
    try {
        prefs.parseCode(code);
    } catch (const ConvertError &) {
        FUZZ_CHECK(prefs.advanceMode() == QLatin1String("E"), code);
    }
    const QString built = prefs.buildCode();
    ShowPrefs again = prefs;
    again.parseCode(built);
    FUZZ_CHECK(same(prefs, again), code + QStringLiteral(" -> ") + built);
    FUZZ_CHECK(again.buildCode() == built, built);
}

// A code as buildCode writes it, followed by anything: reading it gives the code back.
void checkWellFormed(const std::uint8_t *data, std::size_t size, const QString &tail)
{
    if (size < 5)
        return;
    ShowPrefs written;
    written.setIncludeGif(data[0] & 1);
    written.setIncludeJpg(data[0] & 2);
    written.setIncludeBmp(data[0] & 4);
    written.setShowStats(data[0] & 8);
    written.setAdvanceMode(QString(QLatin1Char("ECP"[(data[0] >> 4) % 3])));
    std::int32_t seconds = 0;
    std::memcpy(&seconds, data + 1, sizeof seconds);
    written.setSeconds(seconds);
    const QString code = written.buildCode();

    ShowPrefs read;
    read.setSeconds(seconds); // a click or key code leaves the seconds alone
    read.parseCode(code + tail);
    FUZZ_CHECK(same(read, written), code + tail);
    FUZZ_CHECK(read.buildCode() == code, code + tail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(bytesOf(data, size));
    checkAnyText(text);
    checkWellFormed(data, size, text.mid(5));
    return 0;
}
