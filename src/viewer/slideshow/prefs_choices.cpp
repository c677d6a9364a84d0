#include "viewer/slideshow/prefs_choices.h"

#include "shared/errors.h"
#include "shared/integer_text.h"
#include "viewer/slideshow/show_prefs.h"

namespace lumipane {

namespace {

// Blanks and control characters at both ends removed.
QString trimmedOfControls(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= ' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

PrefsChoices ChoicesFromPrefs(const TShowPrefRec &prefs, const QString &currentSeconds)
{
    PrefsChoices choices;
    choices.all = prefs.IncludeGIF() && prefs.IncludeJPG() && prefs.IncludeBMP();
    choices.gif = prefs.IncludeGIF();
    choices.jpg = prefs.IncludeJPG();
    choices.bmp = prefs.IncludeBMP();
    choices.stats = prefs.ShowStats();
    choices.mode = prefs.AdvanceMode();
    choices.seconds = prefs.AdvanceMode() == QLatin1String("E") ? QString::number(prefs.Seconds())
                                                                : currentSeconds;
    return choices;
}

void ConfirmPrefsChoices(PrefsChoices &choices, TShowPrefRec &prefs)
{
    if (!choices.gif && !choices.jpg && !choices.bmp && !choices.all)
        throw Exception(QStringLiteral("Please select picture type to view in the show"));
    if (choices.mode.isEmpty())
        throw Exception(QStringLiteral("Select an action for viewing next slide"));
    const bool timed = choices.mode == QLatin1String("E");
    if (timed && trimmedOfControls(choices.seconds).isEmpty())
        choices.seconds = QStringLiteral("2");
    prefs.SetIncludeGIF(choices.all || choices.gif);
    prefs.SetIncludeJPG(choices.all || choices.jpg);
    prefs.SetIncludeBMP(choices.all || choices.bmp);
    prefs.SetShowStats(choices.stats);
    prefs.SetAdvanceMode(choices.mode);
    if (timed)
        prefs.SetSeconds(StrToInt(choices.seconds));
}

} // namespace lumipane
