#pragma once

#include <cstdint>

#include <QString>

class QSettings;

namespace lumipane {

// The viewer's 23 preferences and their store: per-user groups under "Tervalunda", plus the
// machine-wide "AppPath". A plain store: it validates nothing.
class TOptions
{
public:
    TOptions();

    void LoadSettings();
    void SaveSettings();
    // Keeps the machine-wide "AppPath" equal to the directory of programFile; silent on failure.
    void UpdateAppPath(const QString &programFile);

#define LUMIPANE_OPTION(Type, Name)                                                                \
    Type Name() const { return m_##Name; }                                                         \
    void Set##Name(const Type &value) { m_##Name = value; }
    LUMIPANE_OPTION(QString, DTextColor)
    LUMIPANE_OPTION(QString, DBackColor)
    LUMIPANE_OPTION(QString, FTextColor)
    LUMIPANE_OPTION(QString, FBackColor)
    LUMIPANE_OPTION(QString, TNColor)
    LUMIPANE_OPTION(QString, PVColor)
    LUMIPANE_OPTION(bool, SplashScreen)
    LUMIPANE_OPTION(QString, DefaultTab)
    LUMIPANE_OPTION(bool, LastPath)
    LUMIPANE_OPTION(QString, LastPathData)
    LUMIPANE_OPTION(bool, ExitConf)
    LUMIPANE_OPTION(std::int16_t, NavArrow)
    LUMIPANE_OPTION(std::int16_t, StatLoc)
    LUMIPANE_OPTION(std::int32_t, ThumbHeight)
    LUMIPANE_OPTION(std::int32_t, ThumbWidth)
    LUMIPANE_OPTION(bool, ThumbHotTrack)
    LUMIPANE_OPTION(bool, ThumbFlat)
    LUMIPANE_OPTION(QString, ThumbColor)
    LUMIPANE_OPTION(QString, ThumbHColor)
    LUMIPANE_OPTION(bool, ConfView)
    LUMIPANE_OPTION(bool, DelConf)
    LUMIPANE_OPTION(bool, CopyConf)
    LUMIPANE_OPTION(bool, MoveConf)
#undef LUMIPANE_OPTION

private:
    // One pass over every group and value in the stored order; load and save share it.
    template<typename Visitor>
    void visitGroups(Visitor &&visit);

    QString m_DTextColor = QStringLiteral("clLime");
    QString m_DBackColor = QStringLiteral("clBlack");
    QString m_FTextColor = QStringLiteral("clLime");
    QString m_FBackColor = QStringLiteral("clBlack");
    QString m_TNColor = QStringLiteral("clBtnFace");
    QString m_PVColor = QStringLiteral("clBtnFace");
    bool m_SplashScreen = true;
    QString m_DefaultTab = QStringLiteral("GIFs");
    bool m_LastPath = true;
    QString m_LastPathData = QStringLiteral("/");
    bool m_ExitConf = false;
    std::int16_t m_NavArrow = 1;
    std::int16_t m_StatLoc = 3;
    std::int32_t m_ThumbHeight = 100;
    std::int32_t m_ThumbWidth = 100;
    bool m_ThumbHotTrack = true;
    bool m_ThumbFlat = false;
    QString m_ThumbColor = QStringLiteral("clBtnFace");
    QString m_ThumbHColor = QStringLiteral("clTeal");
    bool m_ConfView = true;
    bool m_DelConf = true;
    bool m_CopyConf = true;
    bool m_MoveConf = true;
};

// Full path of the directory-shortcuts file, set by InitFilePaths at program start.
extern QString ShortcutsFilePath;

// Sets ShortcutsFilePath from the running program's file name.
void InitFilePaths(const QString &programFile);

} // namespace lumipane
