#pragma once

#include <cstdint>

#include <QString>

class QSettings;

namespace lumipane {

// The viewer's preferences and the main window's place and their store: per-user groups under
// "Tervalunda", plus the machine-wide "AppPath". A plain store: it validates nothing.
class Options
{
public:
    Options();

    void loadSettings();
    // True when the last load found nothing stored: the program's very first start.
    bool firstStart() const { return m_firstStart; }
    void saveSettings();
    // Keeps the machine-wide "AppPath" equal to the directory of programFile; silent on failure.
    void updateAppPath(const QString &programFile);

#define LUMIPANE_OPTION(Type, name, setter)                                                        \
    Type name() const                                                                              \
    {                                                                                              \
        return m_##name;                                                                           \
    }                                                                                              \
    void setter(const Type &value)                                                                 \
    {                                                                                              \
        m_##name = value;                                                                          \
    }
    LUMIPANE_OPTION(QString, directoryTextColor, setDirectoryTextColor)
    LUMIPANE_OPTION(QString, directoryBackColor, setDirectoryBackColor)
    LUMIPANE_OPTION(QString, fileTextColor, setFileTextColor)
    LUMIPANE_OPTION(QString, fileBackColor, setFileBackColor)
    LUMIPANE_OPTION(QString, thumbnailAreaColor, setThumbnailAreaColor)
    LUMIPANE_OPTION(QString, pictureAreaColor, setPictureAreaColor)
    LUMIPANE_OPTION(bool, splashScreen, setSplashScreen)
    LUMIPANE_OPTION(QString, defaultTab, setDefaultTab)
    LUMIPANE_OPTION(bool, rememberLastPath, setRememberLastPath)
    LUMIPANE_OPTION(QString, lastPath, setLastPath)
    LUMIPANE_OPTION(bool, confirmExit, setConfirmExit)
    LUMIPANE_OPTION(std::int16_t, navArrowCorner, setNavArrowCorner)
    LUMIPANE_OPTION(std::int16_t, statsCorner, setStatsCorner)
    LUMIPANE_OPTION(std::int32_t, thumbHeight, setThumbHeight)
    LUMIPANE_OPTION(std::int32_t, thumbWidth, setThumbWidth)
    LUMIPANE_OPTION(bool, thumbHotTrack, setThumbHotTrack)
    LUMIPANE_OPTION(bool, thumbFlat, setThumbFlat)
    LUMIPANE_OPTION(QString, thumbColor, setThumbColor)
    LUMIPANE_OPTION(QString, thumbHighlightColor, setThumbHighlightColor)
    LUMIPANE_OPTION(bool, confirmNewView, setConfirmNewView)
    LUMIPANE_OPTION(bool, confirmDelete, setConfirmDelete)
    LUMIPANE_OPTION(bool, deleteToTrash, setDeleteToTrash)
    LUMIPANE_OPTION(bool, fitLargePictures, setFitLargePictures)
    LUMIPANE_OPTION(bool, confirmCopyOverwrite, setConfirmCopyOverwrite)
    LUMIPANE_OPTION(bool, confirmMoveOverwrite, setConfirmMoveOverwrite)
    LUMIPANE_OPTION(std::int32_t, windowLeft, setWindowLeft)
    LUMIPANE_OPTION(std::int32_t, windowTop, setWindowTop)
    LUMIPANE_OPTION(std::int32_t, windowWidth, setWindowWidth)
    LUMIPANE_OPTION(std::int32_t, windowHeight, setWindowHeight)
    LUMIPANE_OPTION(bool, windowMaximized, setWindowMaximized)
    LUMIPANE_OPTION(std::int32_t, sideBarWidth, setSideBarWidth)
#undef LUMIPANE_OPTION

private:
    // One pass over every group and value in the stored order; load and save share it.
    template <typename Visitor> void visitGroups(Visitor &&visit);

    QString m_directoryTextColor = QStringLiteral("clLime");
    QString m_directoryBackColor = QStringLiteral("clBlack");
    QString m_fileTextColor = QStringLiteral("clLime");
    QString m_fileBackColor = QStringLiteral("clBlack");
    QString m_thumbnailAreaColor = QStringLiteral("clBtnFace");
    QString m_pictureAreaColor = QStringLiteral("clBtnFace");
    bool m_splashScreen = true;
    QString m_defaultTab = QStringLiteral("GIFs");
    bool m_rememberLastPath = true;
    // The Pictures folder, else home (set by the constructor).
    QString m_lastPath;
    bool m_confirmExit = false;
    std::int16_t m_navArrowCorner = 1;
    std::int16_t m_statsCorner = 3;
    std::int32_t m_thumbHeight = 100;
    std::int32_t m_thumbWidth = 100;
    bool m_thumbHotTrack = true;
    bool m_thumbFlat = false;
    QString m_thumbColor = QStringLiteral("clBtnFace");
    QString m_thumbHighlightColor = QStringLiteral("clTeal");
    bool m_confirmNewView = true;
    bool m_confirmDelete = true;
    bool m_deleteToTrash = true;
    bool m_fitLargePictures = true;
    bool m_confirmCopyOverwrite = true;
    bool m_confirmMoveOverwrite = true;
    // The main window's place, unmaximised, and its side bar.
    std::int32_t m_windowLeft = 192;
    std::int32_t m_windowTop = 133;
    std::int32_t m_windowWidth = 696;
    std::int32_t m_windowHeight = 480;
    bool m_windowMaximized = false;
    std::int32_t m_sideBarWidth = 193;
    bool m_firstStart = false;
};

// Full path of the directory-shortcuts file, set by initFilePaths at program start.
extern QString shortcutsFilePath;

// Sets shortcutsFilePath from the running program's file name.
void initFilePaths(const QString &programFile);

} // namespace lumipane
