#include "viewer/settings/options_form.h"

#include <algorithm>
#include <array>

#include "shared/errors.h"
#include "shared/integer_text.h"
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

template<typename Setter>
void storeCorner(int radio, Setter &&set)
{
    if (radio >= 0 && radio <= 3)
        set(static_cast<std::int16_t>(radio + 1));
}

} // namespace

void fillFromSettings(const Options &options, OptionsFormState &form)
{
    fillColor(form.Label1Back, options.directoryBackColor());
    fillColor(form.Label1Font, options.directoryTextColor());
    fillColor(form.Label2Back, options.fileBackColor());
    fillColor(form.Label2Font, options.fileTextColor());
    fillColor(form.Label3Back, options.thumbnailAreaColor());
    fillColor(form.Label4Back, options.pictureAreaColor());
    form.CheckBox1 = options.splashScreen();
    const auto tab = std::find(tabNames.begin(), tabNames.end(), options.defaultTab());
    if (tab != tabNames.end())
        form.defaultTab = int(tab - tabNames.begin());
    if (form.defaultTab < 0)
        form.defaultTab = 0;
    form.CheckBox2 = options.rememberLastPath();
    form.CheckBox3 = options.confirmExit();
    fillCorner(form.navArrow, options.navArrowCorner());
    fillCorner(form.statLoc, options.statsCorner());
    form.txtHeight = QString::number(options.thumbHeight());
    form.txtWidth = QString::number(options.thumbWidth());
    form.chkHTrack = options.thumbHotTrack();
    form.chkTNFlat = options.thumbFlat();
    fillColor(form.lblTNColorBack, options.thumbColor());
    fillColor(form.lblTNHColorBack, options.thumbHighlightColor());
    form.chkConfView = options.confirmNewView();
    form.chkDelConf = options.confirmDelete();
    form.chkCopyConf = options.confirmCopyOverwrite();
    form.chkMoveConf = options.confirmMoveOverwrite();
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
    options.setDirectoryBackColor(colorToString(form.Label1Back));
    options.setDirectoryTextColor(colorToString(form.Label1Font));
    options.setFileBackColor(colorToString(form.Label2Back));
    options.setFileTextColor(colorToString(form.Label2Font));
    options.setThumbnailAreaColor(colorToString(form.Label3Back));
    options.setPictureAreaColor(colorToString(form.Label4Back));
    options.setSplashScreen(form.CheckBox1);
    if (form.defaultTab >= 0 && form.defaultTab <= 3)
        options.setDefaultTab(tabNames.at(form.defaultTab));
    options.setRememberLastPath(form.CheckBox2);
    options.setConfirmExit(form.CheckBox3);
    storeCorner(form.navArrow, [&](std::int16_t v) { options.setNavArrowCorner(v); });
    storeCorner(form.statLoc, [&](std::int16_t v) { options.setStatsCorner(v); });
    options.setThumbHeight(tileSizeFromText(form.txtHeight));
    options.setThumbWidth(tileSizeFromText(form.txtWidth));
    options.setThumbHotTrack(form.chkHTrack);
    options.setThumbFlat(form.chkTNFlat);
    options.setThumbColor(colorToString(form.lblTNColorBack));
    options.setThumbHighlightColor(colorToString(form.lblTNHColorBack));
    options.setConfirmNewView(form.chkConfView);
    options.setConfirmDelete(form.chkDelConf);
    options.setConfirmCopyOverwrite(form.chkCopyConf);
    options.setConfirmMoveOverwrite(form.chkMoveConf);
    options.saveSettings();
}

} // namespace lumipane
