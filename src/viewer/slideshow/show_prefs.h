#pragma once

#include <cstdint>

#include <QString>

namespace lumipane {

// The slide-show preferences: picture kinds of a directory show, how the player advances,
// the timed interval and the statistics. Its text form is the preference code.
class ShowPrefs
{
public:
    ShowPrefs() { setDefaults(); }

    bool includeGif() const { return m_includeGif; }
    void setIncludeGif(bool value) { m_includeGif = value; }
    bool includeJpg() const { return m_includeJpg; }
    void setIncludeJpg(bool value) { m_includeJpg = value; }
    bool includeBmp() const { return m_includeBmp; }
    void setIncludeBmp(bool value) { m_includeBmp = value; }
    // A directory show takes every format the picture loader reads ("&ALL" was ticked); the code
    // does not carry it, and it holds only while the three kinds are included.
    bool includeAllFormats() const
    {
        return m_includeAllFormats && m_includeGif && m_includeJpg && m_includeBmp;
    }
    void setIncludeAllFormats(bool value) { m_includeAllFormats = value; }
    bool showStats() const { return m_showStats; }
    void setShowStats(bool value) { m_showStats = value; }
    // "E" timed, "C" on a mouse click, "P" on a key press.
    QString advanceMode() const { return m_advanceMode; }
    void setAdvanceMode(const QString &value) { m_advanceMode = value; }
    std::int32_t seconds() const { return m_seconds; }
    void setSeconds(std::int32_t value) { m_seconds = value; }

    void setDefaults();
    // Reads a preference code such as "111E[2]1"; raises ConvertError for a timed code whose
    // seconds are not a whole number, after the kind flags and the mode have been stored.
    void parseCode(const QString &code);
    QString buildCode() const;

private:
    bool m_includeGif = true;
    bool m_includeJpg = true;
    bool m_includeBmp = true;
    bool m_includeAllFormats = false;
    bool m_showStats = true;
    QString m_advanceMode;
    std::int32_t m_seconds = 0;
};

} // namespace lumipane
