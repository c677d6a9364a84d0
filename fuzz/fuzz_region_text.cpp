// Region texts: any bytes evaluate to a region within the window range, to nothing, or to a
// RegionTextError naming a line of the text; case never matters.
#include "fuzz/fuzz_support.h"
#include "shared/errors/errors.h"
#include "shared/errors/prompts.h"
#include "viewer/regions/external_region.h"
#include "viewer/regions/region_shapes.h"
#include "viewer/regions/region_text.h"

using namespace lumipane;
using namespace lumipane::fuzz;

namespace {

// Counts the messages about missing external regions; nothing else may be asked.
class CountingPrompts : public Prompts
{
public:
    int messages = 0;
    void error(const QString &) override { std::abort(); }
    PromptButton confirm(const QString &, bool, PromptButton) override { std::abort(); }
    void information(const QString &) override { std::abort(); }
    void message(const QString &text) override
    {
        FUZZ_CHECK(text.startsWith(QLatin1String("External region ")), text);
        ++messages;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override
    {
        std::abort();
    }
    std::optional<QString> openFile(const FileDialogRequest &) override { std::abort(); }
    std::optional<QString> saveFile(const FileDialogRequest &) override { std::abort(); }
    std::optional<QColor> chooseColor(const QColor &) override { std::abort(); }
};

struct Outcome
{
    std::optional<QRegion> region;
    QString error;
    int messages = 0;
};

Outcome evaluate(const QString &text, const RegionContext &context)
{
    Outcome outcome;
    CountingPrompts prompts;
    try {
        outcome.region = buildRegion(text, context, prompts);
    } catch (const RegionTextError &e) {
        outcome.error = e.message();
    }
    outcome.messages = prompts.messages;
    return outcome;
}

QString flippedCase(const QString &text)
{
    QString flipped = text;
    for (QChar &c : flipped) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
        else if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return flipped;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the border style and design mode; the rest is the text, as 8-bit text.
    const QString text = QString::fromLatin1(bytesOf(data + 1, size - 1));

    RegionHost host;
    PictureRegion picture(host, QStringLiteral("PictExtRgn1"));
    QImage figure(6, 5, QImage::Format_RGB32);
    figure.fill(Qt::white);
    figure.setPixel(1, 1, qRgb(0, 0, 0));
    figure.setPixel(4, 3, qRgb(0, 0, 0));
    picture.setPicture(figure);
    picture.setTransparentColor(Qt::white);
    picture.setHorizontalAlignment(
        data[0] & 0x40 ? RegionAlignment::Source : RegionAlignment::Result);
    PictureRegion empty(host, QStringLiteral("Empty"));

    RegionContext context;
    context.left = 400;
    context.top = 300;
    context.width = 343;
    context.height = 426;
    context.clientOrigin = QPoint(400, 300);
    context.clientWidth = 343;
    context.clientHeight = 426;
    context.borderStyle = BorderStyle(data[0] % 6);
    context.designMode = data[0] & 0x80;
    context.firstExternal = &picture;

    const Outcome outcome = evaluate(text, context);
    if (outcome.region)
        FUZZ_CHECK(
            outcome.region->isEmpty() || ShapeLimit.contains(outcome.region->boundingRect()), text);
    if (!outcome.error.isEmpty()) {
        const qsizetype at = outcome.error.lastIndexOf(QLatin1String(" in line "));
        FUZZ_CHECK(at > 0, outcome.error);
        bool number = false;
        const qsizetype line = outcome.error.mid(at + 9).toLongLong(&number);
        FUZZ_CHECK(
            number && line >= 1 && line <= text.count(QLatin1String("\r\n")) + 1, outcome.error);
        FUZZ_CHECK(!outcome.region, text);
    }

    const Outcome flipped = evaluate(flippedCase(text), context);
    FUZZ_CHECK(flipped.error == outcome.error, text + QStringLiteral(" -> ") + flipped.error);
    FUZZ_CHECK(flipped.messages == outcome.messages, text);
    FUZZ_CHECK(flipped.region.has_value() == outcome.region.has_value(), text);
    if (outcome.region)
        FUZZ_CHECK(flipped.region->xored(*outcome.region).isEmpty(), text);
    return 0;
}
