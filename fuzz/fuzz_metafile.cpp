// The metafile reader and player on a memory buffer. The first byte chooses the size the picture
// is drawn at, and the rest is the file's content.
#include <QGuiApplication>
#include <QImageReader>

#include "fuzz/fuzz_support.h"
#include "shared/errors/errors.h"
#include "shared/metafile/metafile.h"

using namespace lumipane;
using namespace lumipane::fuzz;

// Fontconfig keeps what it found for each face name a metafile asks for until the program ends;
// that is not lost memory of ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    // Fonts need an application; no display is needed. It gets no fuzzer options.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static QGuiApplication application(argc, *argv);
    // Bitmaps inside metafiles are held to a megapixel, so that inputs claiming large ones spend
    // the fuzzer's time on the records instead of filling memory.
    QImageReader::setAllocationLimit(4);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // 1 x 1 to 48 x 32: small, as drawing is the slow part and the sizes' arithmetic is the same.
    const QSize target(data[0] % 48 + 1, data[0] / 8 + 1);
    try {
        const Metafile metafile = Metafile::read(bytesOf(data + 1, size - 1));
        FUZZ_CHECK(!metafile.naturalSize().isEmpty(), QString());
        const QImage image = metafile.render(target);
        FUZZ_CHECK(image.size() == target, QString());
    } catch (const Exception &e) {
        FUZZ_CHECK(!e.message().isEmpty(), QString());
    }
    return 0;
}
