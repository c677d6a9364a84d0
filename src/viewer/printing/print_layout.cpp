/*
 * Works out, in whole printer dots, where a picture lands on the page, and reads the copy count.
 * The scale from printScale feeds both placement functions, and the fitting one falls back on the
 * plain one when the printed picture has room.
 */
#include "viewer/printing/print_layout.h"

#include <algorithm>

#include "shared/text/integer_text.h"

namespace lumipane {

const QString ProductTitle = QStringLiteral("Lumipane 3.2");

int printScale(int printerDpi, int screenDpi)
{
    // At 600 and 96 dots per inch the factor is 6; the inner max prevents a division by zero.
    return std::max(1, printerDpi / std::max(1, screenDpi));
}

QRect printedPictureRect(QSize picture, QSize pageSize, int ruleY, int scaleX, int scaleY)
{
    const int width = picture.width() * scaleX;
    const int height = picture.height() * scaleY;
    // Both tests compare the picture's pixel size, not its printed size, with the page in dots.
    const int left = picture.width() < pageSize.width() ? (pageSize.width() - width) / 2 : 0;
    const int top = picture.height() < pageSize.height() - ruleY
        ? (pageSize.height() - ruleY - height) / 2
        : 0;
    return QRect(left, top, width, height);
}

QRect fittedPictureRect(QSize picture, QSize pageSize, int ruleY, int scaleX, int scaleY)
{
    const QSize printed(picture.width() * scaleX, picture.height() * scaleY);
    const QSize room(pageSize.width(), std::max(1, pageSize.height() - ruleY));
    if (printed.width() <= room.width() && printed.height() <= room.height())
        return printedPictureRect(picture, pageSize, ruleY, scaleX, scaleY);
    // Shrinking 6000 by 1 to a width of 1000 rounds the height to 0; one dot is kept.
    const QSize fitted = printed.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return QRect(
        QPoint((room.width() - fitted.width()) / 2, ruleY + (room.height() - fitted.height()) / 2),
        fitted);
}

int copyCountFromText(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].unicode() <= u' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= u' ')
        --last;
    return tryParseInteger(text.mid(first, last - first)).value_or(1);
}

} // namespace lumipane
