// The picture loader on a memory buffer. The first byte chooses the file extension (a letter of
// the table below, or any byte by its remainder), the second whether and how small the picture is
// decoded to fit, and the rest is the file's content.
#include <array>
#include <utility>

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>

#include "fuzz/fuzz_support.h"
#include "shared/errors/errors.h"
#include "shared/pictures/picture_loading.h"

using namespace lumipane;
using namespace lumipane::fuzz;

namespace {

// The seed maker writes these letters; keep the two in step.
constexpr std::array<std::pair<char, const char *>, 20> extensions = { {
    { 'g', "GIF" },
    { 'j', "JPG" },
    { 'J', "JPEG" },
    { 'b', "BMP" },
    { 'i', "ICO" },
    { 'p', "PNG" },
    { 't', "TIF" },
    { 'T', "TIFF" },
    { 'w', "WEBP" },
    { 'a', "TGA" },
    { 'm', "PBM" },
    { 'n', "PGM" },
    { 'q', "PPM" },
    { 'x', "XBM" },
    { 'X', "XPM" },
    { 'W', "WBMP" },
    { 'c', "ICNS" },
    { 's', "SVG" },
    { 'f', "WMF" },
    { 'e', "EMF" },
} };

QString extensionOf(std::uint8_t byte)
{
    for (const auto &[letter, extension] : extensions) {
        if (letter == char(byte))
            return QString::fromLatin1(extension);
    }
    return QString::fromLatin1(extensions[byte % extensions.size()].second);
}

// The box a tile or the player might ask for: none, or 1..255 square.
QSize fitOf(std::uint8_t byte)
{
    return byte == 0 ? QSize() : QSize(byte, (byte * 7) % 255 + 1);
}

void checkLoad(const QByteArray &content, const QByteArray &format, const QSize &fit)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    try {
        const LoadedPicture picture = loadPicture(buffer, format, QStringLiteral("fuzz"), fit);
        FUZZ_CHECK(!picture.image.isNull() && picture.naturalSize.isValid(), QString());
        // A picture larger than the box is decoded at most as large as the box (give or take the
        // rounding of the scale).
        const QSize natural = picture.naturalSize;
        const QSize shown = picture.image.size();
        if (fit.isValid() && (natural.width() > fit.width() || natural.height() > fit.height()))
            FUZZ_CHECK(shown.width() <= fit.width() + 1 && shown.height() <= fit.height() + 1,
                QStringLiteral("%1x%2 of %3x%4")
                    .arg(shown.width())
                    .arg(shown.height())
                    .arg(natural.width())
                    .arg(natural.height()));
    } catch (const Exception &e) {
        FUZZ_CHECK(
            e.message().startsWith(QLatin1String("Cannot read picture fuzz: ")), e.message());
    }
}

void checkPictureView(const QByteArray &content, const QByteArray &format)
{
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    try {
        FUZZ_CHECK(!decodePicture(buffer, format, QStringLiteral("fuzz")).isNull(), QString());
    } catch (const Exception &e) {
        FUZZ_CHECK(
            e.message().startsWith(QLatin1String("Cannot read picture fuzz: ")), e.message());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    // Some readers (SVG) want an application; no display is needed. It gets no fuzzer options.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static QGuiApplication application(argc, *argv);
    // The loader sets the readers' memory limit at its first picture. Inputs that claim large
    // sizes would spend the fuzzer's time filling memory, so it gets a lower limit after that
    // (4 MB, a megapixel); pictures beyond it still take the too-large path.
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    try {
        decodePicture(empty, "png", QString());
    } catch (const Exception &) { }
    QImageReader::setAllocationLimit(4);
    // The readers' warnings about damaged data would fill the log and slow every run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const QString extension = extensionOf(data[0]);
    const QByteArray format = pictureFormatForExtension(extension);
    if (format.isEmpty())
        return 0; // no reader for it here
    const QByteArray content = bytesOf(data + 2, size - 2);
    checkLoad(content, format, fitOf(data[1]));
    if (!pictureKindFormat(extension).isEmpty())
        checkPictureView(content, format);
    return 0;
}
