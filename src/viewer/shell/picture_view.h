#pragma once

#include <memory>

#include <QImage>
#include <QWidget>

#include "shared/metafile.h"

namespace lumipane {

// The picture control of the picture view: natural size, or stretched to a zoomed size. Only the
// exposed part is ever drawn, so a large zoom allocates nothing of the size it shows. A metafile
// is drawn as vectors at the size shown; its transparent parts show the view's background.
class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    void setPicture(const Metafile &metafile);
    void clearPicture();
    bool hasPicture() const { return !m_picture.isNull() || m_metafile; }

    // Natural-size mode: the control takes the picture's own size.
    void setNaturalSize();
    // Zoomed mode: the picture is stretched into the given size.
    void setZoomedSize(const QSize &size);
    bool isZoomed() const { return m_zoomed; }
    QSize naturalSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    std::shared_ptr<const Metafile> m_metafile;
    bool m_zoomed = false;
};

} // namespace lumipane
