#include "viewer/slideshow/prefs_choices.h"

#include "shared/errors/errors.h"
#include "shared/text/integer_text.h"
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

PrefsChoices choicesFromPrefs(const ShowPrefs &prefs, const QString &currentSeconds)
{
    PrefsChoices choices;
    choices.all = prefs.includeGif() && prefs.includeJpg() && prefs.includeBmp();
    choices.gif = prefs.includeGif();
    choices.jpg = prefs.includeJpg();
    choices.bmp = prefs.includeBmp();
    choices.stats = prefs.showStats();
    choices.mode = prefs.advanceMode();
    choices.seconds = prefs.advanceMode() == QLatin1String("E") ? QString::number(prefs.seconds())
                                                                : currentSeconds;
    return choices;
}

void confirmPrefsChoices(PrefsChoices &choices, ShowPrefs &prefs)
{
    if (!choices.gif && !choices.jpg && !choices.bmp && !choices.all)
        throw Exception(QStringLiteral("Please select picture type to view in the show"));
    if (choices.mode.isEmpty())
        throw Exception(QStringLiteral("Select an action for viewing next slide"));
    const bool timed = choices.mode == QLatin1String("E");
    if (timed && trimmedOfControls(choices.seconds).isEmpty())
        choices.seconds = QStringLiteral("2");
    prefs.setIncludeGif(choices.all || choices.gif);
    prefs.setIncludeJpg(choices.all || choices.jpg);
    prefs.setIncludeBmp(choices.all || choices.bmp);
    prefs.setIncludeAllFormats(choices.all);
    prefs.setShowStats(choices.stats);
    prefs.setAdvanceMode(choices.mode);
    if (timed)
        prefs.setSeconds(parseInteger(choices.seconds));
}

} // namespace lumipane
