#pragma once

#include <cstdint>

#include <QString>

namespace lumipane {

// The slide-show preferences: picture kinds of a directory show, how the player advances,
// the timed interval and the statistics. Its text form is the preference code.
class TShowPrefRec
{
public:
    TShowPrefRec() { SetDefaults(); }

    bool IncludeGIF() const { return m_IncludeGIF; }
    void SetIncludeGIF(bool value) { m_IncludeGIF = value; }
    bool IncludeJPG() const { return m_IncludeJPG; }
    void SetIncludeJPG(bool value) { m_IncludeJPG = value; }
    bool IncludeBMP() const { return m_IncludeBMP; }
    void SetIncludeBMP(bool value) { m_IncludeBMP = value; }
    bool ShowStats() const { return m_ShowStats; }
    void SetShowStats(bool value) { m_ShowStats = value; }
    // "E" timed, "C" on a mouse click, "P" on a key press.
    QString AdvanceMode() const { return m_AdvanceMode; }
    void SetAdvanceMode(const QString &value) { m_AdvanceMode = value; }
    std::int32_t Seconds() const { return m_Seconds; }
    void SetSeconds(std::int32_t value) { m_Seconds = value; }

    void SetDefaults();
    // Reads a preference code such as "111E[2]1"; raises EConvertError for a timed code whose
    // seconds are not a whole number, after the kind flags and the mode have been stored.
    void ParseCode(const QString &code);
    QString BuildCode() const;

private:
    bool m_IncludeGIF = true;
    bool m_IncludeJPG = true;
    bool m_IncludeBMP = true;
    bool m_ShowStats = true;
    QString m_AdvanceMode;
    std::int32_t m_Seconds = 0;
};

} // namespace lumipane
