#pragma once

#include <QImage>
#include <QWidget>

namespace lumipane {

// The picture control of the picture view: natural size, or stretched to a zoomed size. Only the
// exposed part is ever drawn, so a large zoom allocates nothing of the size it shows.
class PictureView : public QWidget
{
    Q_OBJECT
public:
    explicit PictureView(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    void clearPicture();
    bool hasPicture() const { return !m_picture.isNull(); }

    // Natural-size mode: the control takes the picture's own size.
    void setNaturalSize();
    // Zoomed mode: the picture is stretched into the given size.
    void setZoomedSize(const QSize &size);
    bool isZoomed() const { return m_zoomed; }
    QSize naturalSize() const { return m_picture.size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    bool m_zoomed = false;
};

} // namespace lumipane
