#pragma once

#include <QFont>
#include <QPoint>
#include <QWidget>

#include "shared/pictures/picture_loading.h"
#include "shared/text/color_text.h"
#include "viewer/thumbnail/tile_geometry.h"

namespace lumipane {

class ThumbnailTile;

// The three colours of one visual state of a tile; a change repaints the owning tile.
class TileColors
{
public:
    explicit TileColors(ThumbnailTile *owner);
    TileColors(const TileColors &) = delete;
    TileColors &operator=(const TileColors &) = delete;

    ThumbnailTile *owner() const { return m_owner; }
    ColorCode color() const { return m_color; }
    ColorCode hiLite() const { return m_hiLite; }
    ColorCode shadow() const { return m_shadow; }
    void setColor(ColorCode value);
    void setHiLite(ColorCode value);
    void setShadow(ColorCode value);
    // Copies the three colours; the owner stays.
    void assign(const TileColors &source);

private:
    void change(ColorCode &field, ColorCode value);

    ThumbnailTile *m_owner;
    ColorCode m_color = clBtnFace;
    ColorCode m_hiLite = clBtnHighlight;
    ColorCode m_shadow = clBtnShadow;
};

// A self-drawn tile: one picture shrunk to fit above a one-line caption, with a bevelled
// border, hot tracking, a flat mode and a pushed-in look while the left button is held.
class ThumbnailTile : public QWidget
{
    Q_OBJECT

public:
    explicit ThumbnailTile(QWidget *parent = nullptr);

    // Colours of the normal state.
    const TileColors &colors() const { return m_colors; }
    TileColors &colors() { return m_colors; }
    void setColors(const TileColors &value);
    // Colours while the pointer is over a hot-tracking tile.
    const TileColors &hotColors() const { return m_hotColors; }
    TileColors &hotColors() { return m_hotColors; }
    void setHotColors(const TileColors &value);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int value);
    bool autoShade() const { return m_autoShade; }
    void setAutoShade(bool value);
    int intensity() const { return m_intensity; }
    void setIntensity(int value);
    QString caption() const { return m_caption; }
    void setCaption(const QString &value);
    bool hotTrack() const { return m_hotTrack; }
    void setHotTrack(bool value);
    bool capBorder() const { return m_capBorder; }
    void setCapBorder(bool value);
    // The picture may be held decoded at its drawn size; the layout uses its natural size.
    const LoadedPicture &picture() const { return m_picture; }
    void setPicture(const LoadedPicture &value);
    bool flat() const { return m_flat; }
    void setFlat(bool value);
    // The hint is a file name as the program carries it; the tool tip shows its display form,
    // never as markup.
    QString hint() const { return m_hint; }
    void setHint(const QString &value);
    // The file a drag out of the tile carries; none when empty.
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &value) { m_filePath = value; }

    // The tile the grid's keys act on, marked while the grid has the keyboard focus.
    bool isCurrent() const { return m_current; }
    void setCurrent(bool value);

    bool isHovered() const { return m_hovered; }
    bool isPressed() const { return m_pressed; }
    TileRect captionRect() const { return m_captionRect; }
    // The look the next paint uses, for the layout of the picture.
    TileLook look() const;

signals:
    void mouseEntered();
    void mouseLeft();
    // A left press and release over the tile; sent while the tile still looks pressed.
    void clicked();
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    template <typename T> void change(T &field, const T &value);
    const TileColors &activeColors() const;

    TileColors m_colors { this };
    int m_borderWidth = 1;
    bool m_autoShade = false;
    int m_intensity = 40;
    QString m_caption;
    QString m_hint;
    QString m_filePath;
    QPoint m_pressedAt;
    TileColors m_hotColors { this };
    bool m_hotTrack = false;
    bool m_capBorder = false;
    LoadedPicture m_picture;
    bool m_flat = false;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_current = false;
    bool m_leftDown = false;
    TileRect m_captionRect;
};

} // namespace lumipane
