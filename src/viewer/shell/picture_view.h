#pragma once

#include <memory>

#include <QImage>
#include <QMovie>
#include <QWidget>

#include "shared/metafile/metafile.h"
#include "viewer/shell/metafile_rendering.h"

namespace lumipane {

class Prompts;

// The picture control of the picture view: natural size, or stretched to a zoomed size. Only the
// exposed part is ever drawn, so a large zoom allocates nothing of the size it shows. A metafile
// is drawn as vectors at the size shown, on a worker, and painted from that drawing until the
// size changes; its transparent parts show the view's background.
class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(Prompts &prompts, QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    // The metafile shown, drawn afresh at every size; null for a picture of pixels.
    const std::shared_ptr<const Metafile> &metafile() const { return m_metafile; }
    // A new picture or none ends an animation.
    void setPicture(const QImage &picture);
    void setPicture(const Metafile &metafile);
    void clearPicture();
    // Plays the frames of an animated picture in place of the still one, in the same mode.
    void playAnimation(std::unique_ptr<QMovie> movie, Prompts &prompts);
    bool isAnimated() const { return m_movie != nullptr; }
    bool hasPicture() const { return !m_picture.isNull() || m_metafile; }

    // Natural-size mode: the control takes the picture's own size.
    void setNaturalSize();
    // Zoomed mode: the picture is stretched into the given size.
    void setZoomedSize(const QSize &size);
    bool isZoomed() const { return m_zoomed; }
    QSize naturalSize() const;
    // How often the metafile shown was drawn, at any size.
    int metafileDrawings() const { return m_rendering.replays(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showFrame();

    std::unique_ptr<QMovie> m_movie;
    QImage m_picture;
    std::shared_ptr<const Metafile> m_metafile;
    MetafileRendering m_rendering;
    bool m_zoomed = false;
};

} // namespace lumipane
