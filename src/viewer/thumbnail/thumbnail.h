#pragma once

#include <functional>

#include <QFont>
#include <QPoint>
#include <QWidget>

#include "shared/color_text.h"
#include "shared/picture_loading.h"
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

    ThumbnailTile *Owner() const { return m_owner; }
    ColorCode Color() const { return m_color; }
    ColorCode HiLite() const { return m_hiLite; }
    ColorCode Shadow() const { return m_shadow; }
    void SetColor(ColorCode value);
    void SetHiLite(ColorCode value);
    void SetShadow(ColorCode value);
    // Copies the three colours; the owner stays.
    void Assign(const TileColors &source);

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
    using TOnMouseEnter = std::function<void()>;
    using TOnMouseExit = std::function<void()>;
    using TNotifyEvent = std::function<void(ThumbnailTile &)>;
    using TMouseEvent = std::function<void(ThumbnailTile &, Qt::MouseButton, Qt::KeyboardModifiers,
                                           QPoint)>;

    explicit ThumbnailTile(QWidget *parent = nullptr);

    const TileColors &Color() const { return m_color; }
    TileColors &Color() { return m_color; }
    void SetColor(const TileColors &value);
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int value);
    bool AutoShade() const { return m_autoShade; }
    void SetAutoShade(bool value);
    int Intensity() const { return m_intensity; }
    void SetIntensity(int value);
    QFont Font() const { return font(); }
    void SetFont(const QFont &value);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &value);
    const TileColors &HiLiteColor() const { return m_hiLiteColor; }
    TileColors &HiLiteColor() { return m_hiLiteColor; }
    void SetHiLiteColor(const TileColors &value);
    bool HotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool value);
    bool CapBorder() const { return m_capBorder; }
    void SetCapBorder(bool value);
    // The picture may be held decoded at its drawn size; the layout uses its natural size.
    const LoadedPicture &Picture() const { return m_picture; }
    void SetPicture(const LoadedPicture &value);
    bool Flat() const { return m_flat; }
    void SetFlat(bool value);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString &value) { setToolTip(value); }

    bool Hovered() const { return m_hovered; }
    bool Pressed() const { return m_pressed; }
    TileRect CaptionRect() const { return m_captionRect; }
    // The look the next paint uses, for the layout of the picture.
    TileLook Look() const;

    TOnMouseEnter OnMouseEnter;
    TOnMouseExit OnMouseExit;
    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    template<typename T>
    void change(T &field, const T &value);
    const TileColors &activeTriple() const;

    TileColors m_color { this };
    int m_borderWidth = 1;
    bool m_autoShade = false;
    int m_intensity = 40;
    QString m_caption;
    TileColors m_hiLiteColor { this };
    bool m_hotTrack = false;
    bool m_capBorder = false;
    LoadedPicture m_picture;
    bool m_flat = false;
    bool m_hovered = false;
    bool m_pressed = false;
    bool m_leftDown = false;
    TileRect m_captionRect;
};

} // namespace lumipane
