// Records of text: fonts made, and text drawn at a reference point.
#include "shared/metafile/metafile_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QStringDecoder>

namespace lumipane {

namespace {

// The Windows code page of a font's character set, named for the text converters; null for the
// symbol set, whose fonts are indexed by the bytes themselves. ANSI, the default set and sets no
// converter knows (Johab) read as Windows-1252.
const char *codePageOf(quint8 charset)
{
    static const std::pair<quint8, const char *> codePages[] = {
        { 2, nullptr }, // symbol
        { 77, "macintosh" }, // Mac
        { 128, "windows-932" }, // Shift JIS
        { 129, "windows-949" }, // Hangul
        { 134, "windows-936" }, // GB 2312
        { 136, "windows-950" }, // Big5
        { 161, "windows-1253" }, // Greek
        { 162, "windows-1254" }, // Turkish
        { 163, "windows-1258" }, // Vietnamese
        { 177, "windows-1255" }, // Hebrew
        { 178, "windows-1256" }, // Arabic
        { 186, "windows-1257" }, // Baltic
        { 204, "windows-1251" }, // Cyrillic
        { 222, "windows-874" }, // Thai
        { 238, "windows-1250" }, // East European
        { 255, "IBM437" }, // OEM
    };
    for (const auto &[set, codePage] : codePages) {
        if (set == charset)
            return codePage;
    }
    return "windows-1252";
}

struct DecodedText
{
    QString text;
    QList<double> advances; // one a character, when the bytes had theirs
};

QStringDecoder decoderOf(quint8 charset)
{
    if (const char *codePage = codePageOf(charset)) {
        QStringDecoder decoder(codePage);
        if (decoder.isValid())
            return decoder;
    }
    return QStringDecoder(QStringConverter::Latin1);
}

DecodedText decode(QByteArrayView bytes, quint8 charset, const QList<double> &byteAdvances)
{
    QStringDecoder decoder = decoderOf(charset);
    if (byteAdvances.size() < bytes.size())
        return { decoder.decode(bytes), {} };
    // A byte at a time, so that a character of two bytes gets the advances of both.
    DecodedText decoded;
    double pending = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        pending += byteAdvances[i];
        const QString characters = decoder.decode(bytes.sliced(i, 1));
        for (qsizetype c = 0; c < characters.size(); ++c)
            decoded.advances.append(c == 0 ? pending : 0.0);
        if (!characters.isEmpty()) {
            decoded.text += characters;
            pending = 0;
        }
    }
    return decoded;
}

// A face name of at most 32 characters, 16-bit or 8-bit in the font's character set, ending at
// the first zero.
QString faceName(const MetafileBytes &p, qint64 at, bool wide, quint8 charset)
{
    if (wide) {
        QString face;
        for (qint64 i = 0; i < 32 && p.has(at + i * 2, 2) && p.u16(at + i * 2); ++i)
            face.append(QChar(p.u16(at + i * 2)));
        return face;
    }
    qint64 length = 0;
    while (length < 32 && p.u8(at + length))
        ++length;
    return decode(QByteArrayView(p.data(at, length), length), charset, {}).text;
}

} // namespace

void MetafilePlayer::drawText(QPointF reference, const QString &text, const QList<double> &advances,
    quint32 options, const std::optional<QRectF> &rect)
{
    // Fonts need a GUI application; a program without one draws no text.
    if (m_inPath || !qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        || !prepare(false, false))
        return;
    if (m_state.textAlign & taUpdateCp)
        reference = m_state.position;
    if (rect && (options & etoOpaque))
        m_painter.fillRect(rect->normalized(), m_state.backgroundColor);
    if (text.isEmpty())
        return;

    // Drawn in device pixels so that the font is made at the size it is shown.
    const QTransform &t = m_transform;
    const double xScale = std::hypot(t.m11(), t.m12());
    const double yScale = std::hypot(t.m21(), t.m22());
    const LogicalFont &logical = m_state.font;
    QFont font(logical.face.isEmpty() ? QFont().family() : logical.face);
    font.setWeight(QFont::Weight(std::clamp(logical.weight == 0 ? 400 : logical.weight, 1, 1000)));
    font.setItalic(logical.italic);
    font.setUnderline(logical.underline);
    font.setStrikeOut(logical.strikeOut);
    // A negative height is the characters' own, a positive one their cell's.
    double height = std::abs(logical.height == 0 ? 12.0 : logical.height) * yScale;
    if (logical.height > 0) {
        QFont probe = font;
        probe.setPixelSize(256);
        const QFontMetricsF metrics(probe);
        height *= 256.0 / std::max(1.0, metrics.ascent() + metrics.descent());
    }
    if (!std::isfinite(height) || height < 0.5 || height > 1e5)
        return;
    font.setPixelSize(std::max(1, int(std::lround(height))));
    const QFontMetricsF metrics(font);

    double width = 0;
    QList<double> steps;
    if (advances.size() >= text.size()) {
        for (qsizetype i = 0; i < text.size(); ++i)
            steps.append(advances[i] * xScale);
        for (double step : steps)
            width += step;
    } else {
        width = metrics.horizontalAdvance(text);
    }
    double x = 0, y = 0;
    if ((m_state.textAlign & taCenter) == taCenter)
        x = -width / 2;
    else if (m_state.textAlign & taRight)
        x = -width;
    if ((m_state.textAlign & taBaseline) == taBaseline)
        y = 0;
    else if (m_state.textAlign & taBottom)
        y = -metrics.descent();
    else
        y = metrics.ascent();

    m_painter.save();
    if (rect && (options & etoClipped)) {
        QPainterPath clip;
        clip.addRect(rect->normalized());
        m_painter.setClipPath(clip, m_painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    m_painter.resetTransform();
    m_painter.translate(t.map(reference));
    m_painter.rotate(-logical.escapement / 10.0);
    m_painter.setFont(font);
    if (m_state.opaqueBackground && !(options & etoOpaque))
        m_painter.fillRect(
            QRectF(x, y - metrics.ascent(), width, metrics.height()), m_state.backgroundColor);
    m_painter.setPen(m_state.textColor);
    // Large letters are filled as outlines: the glyph cache would hold each as an image.
    const auto drawRun = [&](const QPointF &at, const QString &run) {
        if (font.pixelSize() <= 256) {
            m_painter.drawText(at, run);
            return;
        }
        QPainterPath outline;
        outline.addText(at, font, run);
        m_painter.fillPath(outline, m_state.textColor);
    };
    if (steps.isEmpty()) {
        drawRun(QPointF(x, y), text);
    } else {
        for (qsizetype i = 0; i < text.size(); ++i) {
            drawRun(QPointF(x, y), text.mid(i, 1));
            x += steps[i];
        }
    }
    m_painter.restore();
    if (m_state.textAlign & taUpdateCp)
        m_state.position = reference + QPointF(xScale > 0 ? width / xScale : 0, 0);
}

void MetafilePlayer::drawEightBitText(QPointF reference, QByteArrayView bytes,
    const QList<double> &byteAdvances, quint32 options, const std::optional<QRectF> &rect)
{
    const DecodedText decoded = decode(bytes, m_state.font.charset, byteAdvances);
    drawText(reference, decoded.text, decoded.advances, options, rect);
}

// --- EMF ---------------------------------------------------------------------------------------

void MetafilePlayer::emfCreateFont(quint32, const MetafileBytes &p)
{
    constexpr qint64 at = 4;
    if (!p.has(0, at + 28))
        return;
    LogicalFont font;
    font.height = p.i32(at);
    font.escapement = p.i32(at + 8) % 3600;
    font.weight = std::clamp(p.i32(at + 16), 0, 1000);
    font.italic = p.u8(at + 20);
    font.underline = p.u8(at + 21);
    font.strikeOut = p.u8(at + 22);
    font.charset = p.u8(at + 23);
    font.face = faceName(p, at + 28, true, font.charset);
    store(p.u32(0), font);
}

void MetafilePlayer::emfText(quint32 type, const MetafileBytes &p)
{
    const bool wide = type == 84;
    if (!p.has(0, 68))
        return;
    const qint64 count = p.u32(36);
    const qint64 textAt = qint64(p.u32(40)) - 8;
    const quint32 options = p.u32(44);
    const qint64 advancesAt = qint64(p.u32(64)) - 8;
    const char *chars = p.data(textAt, count * (wide ? 2 : 1));
    if (!chars || (options & etoGlyphIndex))
        return;
    QList<double> advances;
    if (advancesAt > 0 && p.has(advancesAt, count * 4)) {
        for (qint64 i = 0; i < count; ++i)
            advances.append(p.i32(advancesAt + i * 4));
    }
    std::optional<QRectF> rect;
    if (options & (etoOpaque | etoClipped))
        rect = emfRectAt(p, 48);
    if (!wide) {
        drawEightBitText(emfPointAt(p, 28), QByteArrayView(chars, count), advances, options, rect);
        return;
    }
    // Read letter by letter: the text need not lie on an even offset.
    QString text;
    text.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        text.append(QChar(p.u16(textAt + i * 2)));
    drawText(emfPointAt(p, 28), text, advances, options, rect);
}

// --- WMF ---------------------------------------------------------------------------------------

// The EMF form's fields at 16 bits.
void MetafilePlayer::wmfCreateFont(quint32, const MetafileBytes &p)
{
    LogicalFont font;
    font.height = p.i16(0);
    font.escapement = p.i16(4) % 3600;
    font.weight = std::clamp<int>(p.i16(8), 0, 1000);
    font.italic = p.u8(10);
    font.underline = p.u8(11);
    font.strikeOut = p.u8(12);
    font.charset = p.u8(13);
    font.face = faceName(p, 18, false, font.charset);
    storeInFreePlace(font);
}

void MetafilePlayer::wmfText(quint32, const MetafileBytes &p)
{
    const qint64 length = p.i16(0);
    constexpr qint64 textAt = 2;
    const qint64 after = textAt + (length + 1) / 2 * 2;
    if (!p.has(after, 4))
        return;
    const char *chars = p.data(textAt, length);
    if (length < 0 || !chars)
        return;
    drawEightBitText(QPointF(p.i16(after + 2), p.i16(after)), QByteArrayView(chars, length), {}, 0,
        std::nullopt);
}

void MetafilePlayer::wmfExtendedText(quint32, const MetafileBytes &p)
{
    const qint64 length = p.i16(4);
    const quint32 options = p.u16(6);
    qint64 textAt = 8;
    std::optional<QRectF> rect;
    if (options & (etoOpaque | etoClipped)) {
        rect = QRectF(QPointF(p.i16(8), p.i16(10)), QPointF(p.i16(12), p.i16(14)));
        textAt = 16;
    }
    const char *chars = p.data(textAt, length);
    if (length < 0 || !chars)
        return;
    QList<double> advances;
    const qint64 advancesAt = textAt + (length + 1) / 2 * 2;
    if (p.has(advancesAt, length * 2)) {
        for (qint64 i = 0; i < length; ++i)
            advances.append(p.i16(advancesAt + i * 2));
    }
    drawEightBitText(
        QPointF(p.i16(2), p.i16(0)), QByteArrayView(chars, length), advances, options, rect);
}

} // namespace lumipane
