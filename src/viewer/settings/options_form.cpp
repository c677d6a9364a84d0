#include "viewer/settings/options_form.h"

#include <algorithm>
#include <array>

#include "shared/errors/errors.h"
#include "shared/text/integer_text.h"
#include "viewer/settings/options.h"
#include "viewer/settings/tile_size.h"

namespace lumipane {

namespace {

const std::array<QString, 4> tabNames = { QStringLiteral("GIFs"), QStringLiteral("JPGs"),
    QStringLiteral("BMPs"), QStringLiteral("ALL") };

void fillColor(ColorCode &sample, const QString &text)
{
    try {
        sample = stringToColor(text);
    } catch (const ConvertError &) {
        // A hand-edited store; the sample keeps its colour so the rest still fills.
    }
}

// A corner 1..4 selects its radio; any other value leaves the selection.
void fillCorner(int &radio, std::int16_t corner)
{
    if (corner >= 1 && corner <= 4)
        radio = corner - 1;
}

template <typename Setter> void storeCorner(int radio, Setter &&set)
{
    if (radio >= 0 && radio <= 3)
        set(static_cast<std::int16_t>(radio + 1));
}

} // namespace

void fillFromSettings(const Options &options, OptionsFormState &form)
{
    fillColor(form.directoryBackColor, options.directoryBackColor());
    fillColor(form.directoryTextColor, options.directoryTextColor());
    fillColor(form.fileBackColor, options.fileBackColor());
    fillColor(form.fileTextColor, options.fileTextColor());
    fillColor(form.thumbnailAreaColor, options.thumbnailAreaColor());
    fillColor(form.pictureAreaColor, options.pictureAreaColor());
    form.splashScreen = options.splashScreen();
    const auto tab = std::find(tabNames.begin(), tabNames.end(), options.defaultTab());
    if (tab != tabNames.end())
        form.defaultTab = int(tab - tabNames.begin());
    if (form.defaultTab < 0)
        form.defaultTab = 0;
    form.rememberLastPath = options.rememberLastPath();
    form.confirmExit = options.confirmExit();
    fillCorner(form.navArrowCorner, options.navArrowCorner());
    fillCorner(form.statsCorner, options.statsCorner());
    form.thumbHeightText = QString::number(options.thumbHeight());
    form.thumbWidthText = QString::number(options.thumbWidth());
    form.thumbHotTrack = options.thumbHotTrack();
    form.thumbFlat = options.thumbFlat();
    fillColor(form.thumbColor, options.thumbColor());
    fillColor(form.thumbHighlightColor, options.thumbHighlightColor());
    form.confirmNewView = options.confirmNewView();
    form.confirmDelete = options.confirmDelete();
    form.deleteToTrash = options.deleteToTrash();
    form.fitLargePictures = options.fitLargePictures();
    form.confirmCopyOverwrite = options.confirmCopyOverwrite();
    form.confirmMoveOverwrite = options.confirmMoveOverwrite();
}

std::int32_t tileSizeFromText(QString &text)
{
    const std::int32_t size = tryParseInteger(text).value_or(defaultTileSize);
    const std::int32_t usable = usableTileSize(size);
    if (usable != size)
        text = QString::number(usable);
    return usable;
}

void storeToSettings(OptionsFormState &form, Options &options)
{
    options.setDirectoryBackColor(colorToString(form.directoryBackColor));
    options.setDirectoryTextColor(colorToString(form.directoryTextColor));
    options.setFileBackColor(colorToString(form.fileBackColor));
    options.setFileTextColor(colorToString(form.fileTextColor));
    options.setThumbnailAreaColor(colorToString(form.thumbnailAreaColor));
    options.setPictureAreaColor(colorToString(form.pictureAreaColor));
    options.setSplashScreen(form.splashScreen);
    if (form.defaultTab >= 0 && form.defaultTab <= 3)
        options.setDefaultTab(tabNames.at(form.defaultTab));
    options.setRememberLastPath(form.rememberLastPath);
    options.setConfirmExit(form.confirmExit);
    storeCorner(form.navArrowCorner, [&](std::int16_t v) { options.setNavArrowCorner(v); });
    storeCorner(form.statsCorner, [&](std::int16_t v) { options.setStatsCorner(v); });
    options.setThumbHeight(tileSizeFromText(form.thumbHeightText));
    options.setThumbWidth(tileSizeFromText(form.thumbWidthText));
    options.setThumbHotTrack(form.thumbHotTrack);
    options.setThumbFlat(form.thumbFlat);
    options.setThumbColor(colorToString(form.thumbColor));
    options.setThumbHighlightColor(colorToString(form.thumbHighlightColor));
    options.setConfirmNewView(form.confirmNewView);
    options.setConfirmDelete(form.confirmDelete);
    options.setDeleteToTrash(form.deleteToTrash);
    options.setFitLargePictures(form.fitLargePictures);
    options.setConfirmCopyOverwrite(form.confirmCopyOverwrite);
    options.setConfirmMoveOverwrite(form.confirmMoveOverwrite);
    options.saveSettings();
}

} // namespace lumipane
