#pragma once

#include <functional>
#include <optional>

#include <QImage>
#include <QSize>
#include <QString>

#include "shared/pictures/decode_ahead.h"

namespace lumipane {

// A picture decoded for the player: at the size it is shown on a given screen.
struct PreparedPicture
{
    QImage image; // exactly shownSize
    QSize naturalSize;
    QSize shownSize; // fitPicture of the natural size
};

// Decodes pictures at their shown size, in the background ahead of time, so that the player's
// next move finds its picture ready. Holds only the few pictures it was told to keep.
class PicturePreparer
{
public:
    // Decodes the file ahead of time unless it is already prepared or under way.
    void prepare(const QString &path, const QSize &screen);
    // The picture of the file, prepared or decoded now on a worker, waited for in the event loop
    // so that the windows keep answering; none once cancelled() is true, which events handled
    // meanwhile may cause. Raises the loader's errors, and StalledReadError when the file does
    // not come.
    std::optional<PreparedPicture> take(
        const QString &path, const QSize &screen, const std::function<bool()> &cancelled);
    // Forgets every picture whose path is not listed.
    void keepOnly(const QStringList &paths) { m_pictures.keepOnly(paths); }
    void clear() { m_pictures.clear(); }
    // Blocks until the pictures under way are ready.
    void waitForDone() { m_pictures.waitForDone(); }

    // Decodes one file for a screen on the calling thread.
    static PreparedPicture decode(const QString &path, const QSize &screen);

private:
    DecodeAhead<PreparedPicture> m_pictures;
};

} // namespace lumipane
