// A kept thumbnail as any program may have left it: the input is the content of the cached file
// of one picture, read from memory as the cache reads the file. The first byte chooses the size
// (normal or large), the rest is the file. What is found is whole, no larger than its size, and
// tells its original's size.
#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>

#include "fuzz/fuzz_support.h"
#include "shared/pictures/thumbnail_cache.h"

using namespace lumipane;
using namespace lumipane::fuzz;

namespace {

// The seeds carry the keys of this picture (fuzz/make-seeds); it need not exist.
const QString picture = QStringLiteral("/fuzz/a.jpg");
constexpr FileStamp stamp { 1234567890, 1 };

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static QGuiApplication application(argc, *argv);
    // Inputs that claim large sizes would spend the fuzzer's time filling memory.
    QImageReader::setAllocationLimit(4);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int edge = data[0] & 1 ? 256 : 128;
    QByteArray content = bytesOf(data + 1, size - 1);
    QBuffer file(&content);
    file.open(QIODevice::ReadOnly);
    if (const auto found = ThumbnailCache::read(file, picture, stamp, edge)) {
        const QSize shown = found->image.size();
        FUZZ_CHECK(!found->image.isNull() && shown.width() <= edge && shown.height() <= edge,
            QStringLiteral("%1x%2").arg(shown.width()).arg(shown.height()));
        FUZZ_CHECK(found->naturalSize.isValid(), QString());
    }
    return 0;
}
