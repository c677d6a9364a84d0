#pragma once

#include <optional>

#include <QColor>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QString>

namespace lumipane {

class ExternalRegion;

// The form region of a window, as its external regions see it.
class RegionListener
{
public:
    virtual void setFirstExternal(ExternalRegion *first) = 0;
    virtual ExternalRegion *firstExternal() const = 0;
    // The shape of that external region has changed.
    virtual void externalChanged(ExternalRegion &region) = 0;
    // That external region has a new name; its oldName() holds the previous one.
    virtual void externalRenamed(ExternalRegion &region) = 0;

protected:
    ~RegionListener() = default;
};

// The region components of one window: its external regions, in the order they joined, and its
// form region. Tells each member when another joins or leaves, so the chain stays linked.
class RegionHost : public QObject
{
    Q_OBJECT

public:
    explicit RegionHost(QObject *window = nullptr);

    void join(ExternalRegion &region);
    void leave(ExternalRegion &region);
    void join(RegionListener &formRegion);
    void leave(RegionListener &formRegion);
    RegionListener *formRegion() const { return m_formRegion; }

    void changed(ExternalRegion &region);
    void renamed(ExternalRegion &region);

private:
    QList<ExternalRegion *> m_members;
    RegionListener *m_formRegion = nullptr;
};

// A named shape that a region text places with its T command. Keeps its window's external
// regions in a chain and, while ownRegion() is on, keeps the shape it computed.
class ExternalRegion
{
public:
    ExternalRegion(RegionHost &host, const QString &name);
    virtual ~ExternalRegion();
    ExternalRegion(const ExternalRegion &) = delete;
    ExternalRegion &operator=(const ExternalRegion &) = delete;

    QString name() const { return m_name; }
    // Tells the form region, which rewrites its text to the new name.
    void setName(const QString &name);
    // The previous name, while the form region is told of a new one.
    QString oldName() const { return m_oldName; }

    ExternalRegion *next() const { return m_next; }
    bool isFirst() const { return m_isFirst; }

    bool ownRegion() const { return m_ownRegion; }
    void setOwnRegion(bool own) { m_ownRegion = own; }

    // A copy of the shape for the caller, or none when there is no shape.
    std::optional<QRegion> regionCopy();
    // Width and height of the source to align to; -1 each for the computed shape.
    virtual QSize sourceSize() const;

protected:
    // A new shape in the source's own coordinates, or none.
    virtual std::optional<QRegion> createRegion() const = 0;
    // Drops the kept shape and tells the form region.
    void changed();

private:
    friend class RegionHost;
    void externalJoined(ExternalRegion &newcomer);
    void externalLeft(ExternalRegion &leaving);
    void formRegionJoined(RegionListener &formRegion);

    QPointer<RegionHost> m_host;
    QString m_name;
    QString m_oldName;
    ExternalRegion *m_next = nullptr;
    bool m_isFirst = true;
    bool m_ownRegion = true;
    std::optional<QRegion> m_cached;
};

enum class RegionAlignment { Result, Source };

// The shape of a picture: the pixels that differ from a transparent colour, or when inverted
// the pixels of that colour.
class PictureRegion : public ExternalRegion
{
public:
    PictureRegion(RegionHost &host, const QString &name);

    const QImage &picture() const { return m_picture; }
    // Always counts as a change.
    void setPicture(const QImage &picture);
    QColor transparentColor() const { return m_transparent; }
    void setTransparentColor(const QColor &color);
    bool inverted() const { return m_inverted; }
    void setInverted(bool inverted);
    RegionAlignment horizontalAlignment() const { return m_alignment[0]; }
    void setHorizontalAlignment(RegionAlignment alignment) { setAlignment(0, alignment); }
    RegionAlignment verticalAlignment() const { return m_alignment[1]; }
    void setVerticalAlignment(RegionAlignment alignment) { setAlignment(1, alignment); }

    QSize sourceSize() const override;

protected:
    std::optional<QRegion> createRegion() const override;

private:
    void setAlignment(int direction, RegionAlignment alignment);

    QImage m_picture;
    QColor m_transparent { 128, 128, 0 }; // olive
    bool m_inverted = false;
    RegionAlignment m_alignment[2] = { RegionAlignment::Result, RegionAlignment::Result };
};

} // namespace lumipane
