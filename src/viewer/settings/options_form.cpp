#include "viewer/settings/options_form.h"

#include <algorithm>
#include <array>

#include "shared/errors.h"
#include "shared/integer_text.h"
#include "viewer/settings/options.h"

namespace lumipane {

namespace {

const std::array<QString, 4> tabNames = { QStringLiteral("GIFs"), QStringLiteral("JPGs"),
                                          QStringLiteral("BMPs"), QStringLiteral("ALL") };

void fillColor(TColor &sample, const QString &text)
{
    try {
        sample = StringToColor(text);
    } catch (const EConvertError &) {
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

void FillFromSettings(const TOptions &options, OptionsFormState &form)
{
    fillColor(form.Label1Back, options.DBackColor());
    fillColor(form.Label1Font, options.DTextColor());
    fillColor(form.Label2Back, options.FBackColor());
    fillColor(form.Label2Font, options.FTextColor());
    fillColor(form.Label3Back, options.TNColor());
    fillColor(form.Label4Back, options.PVColor());
    form.CheckBox1 = options.SplashScreen();
    const auto tab = std::find(tabNames.begin(), tabNames.end(), options.DefaultTab());
    if (tab != tabNames.end())
        form.defaultTab = int(tab - tabNames.begin());
    if (form.defaultTab < 0)
        form.defaultTab = 0;
    form.CheckBox2 = options.LastPath();
    form.CheckBox3 = options.ExitConf();
    fillCorner(form.navArrow, options.NavArrow());
    fillCorner(form.statLoc, options.StatLoc());
    form.txtHeight = QString::number(options.ThumbHeight());
    form.txtWidth = QString::number(options.ThumbWidth());
    form.chkHTrack = options.ThumbHotTrack();
    form.chkTNFlat = options.ThumbFlat();
    fillColor(form.lblTNColorBack, options.ThumbColor());
    fillColor(form.lblTNHColorBack, options.ThumbHColor());
    form.chkConfView = options.ConfView();
    form.chkDelConf = options.DelConf();
    form.chkCopyConf = options.CopyConf();
    form.chkMoveConf = options.MoveConf();
}

std::int32_t TileSizeFromText(QString &text)
{
    const std::int32_t size = TryStrToInt(text).value_or(100);
    if (size >= 20 && size <= 200)
        return size;
    text = QStringLiteral("100");
    return 100;
}

void StoreToSettings(OptionsFormState &form, TOptions &options)
{
    options.SetDBackColor(ColorToString(form.Label1Back));
    options.SetDTextColor(ColorToString(form.Label1Font));
    options.SetFBackColor(ColorToString(form.Label2Back));
    options.SetFTextColor(ColorToString(form.Label2Font));
    options.SetTNColor(ColorToString(form.Label3Back));
    options.SetPVColor(ColorToString(form.Label4Back));
    options.SetSplashScreen(form.CheckBox1);
    if (form.defaultTab >= 0 && form.defaultTab <= 3)
        options.SetDefaultTab(tabNames.at(form.defaultTab));
    options.SetLastPath(form.CheckBox2);
    options.SetExitConf(form.CheckBox3);
    storeCorner(form.navArrow, [&](std::int16_t v) { options.SetNavArrow(v); });
    storeCorner(form.statLoc, [&](std::int16_t v) { options.SetStatLoc(v); });
    options.SetThumbHeight(TileSizeFromText(form.txtHeight));
    options.SetThumbWidth(TileSizeFromText(form.txtWidth));
    options.SetThumbHotTrack(form.chkHTrack);
    options.SetThumbFlat(form.chkTNFlat);
    options.SetThumbColor(ColorToString(form.lblTNColorBack));
    options.SetThumbHColor(ColorToString(form.lblTNHColorBack));
    options.SetConfView(form.chkConfView);
    options.SetDelConf(form.chkDelConf);
    options.SetCopyConf(form.chkCopyConf);
    options.SetMoveConf(form.chkMoveConf);
    options.SaveSettings();
}

} // namespace lumipane
