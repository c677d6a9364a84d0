// The slide-show file reader on raw bytes: lines come out whole and are written back as read.
#include "fuzz/fuzz_support.h"
#include "shared/errors/errors.h"
#include "viewer/slideshow/show_file.h"
#include "viewer/slideshow/show_prefs.h"

using namespace lumipane;
using namespace lumipane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const QStringList lines = splitShowFileText(bytes);
    for (const QString &line : lines) {
        FUZZ_CHECK(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n'))
                && !line.contains(QChar(0)),
            line);
    }
    // Nothing after a NUL byte is read.
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        FUZZ_CHECK(splitShowFileText(bytes.left(nul)) == lines, QString::number(nul));

    const QByteArray written = showFileText(lines);
    FUZZ_CHECK(splitShowFileText(written) == lines, QString::fromLocal8Bit(written));
    FUZZ_CHECK(
        showFileText(splitShowFileText(written)) == written, QString::fromLocal8Bit(written));

    ShowPrefs prefs;
    try {
        const QStringList entries = takeShowPrefs(lines, prefs);
        FUZZ_CHECK(entries.size() == lines.size() - 1, QString::number(entries.size()));
    } catch (const ListIndexError &) {
        FUZZ_CHECK(lines.isEmpty(), QString::number(lines.size()));
    } catch (const ConvertError &) {
        FUZZ_CHECK(prefs.advanceMode() == QLatin1String("E"), lines.first());
    }
    return 0;
}
