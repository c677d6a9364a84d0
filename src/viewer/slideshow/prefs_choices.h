#pragma once

#include <QString>

namespace lumipane {

class ShowPrefs;

// The choices on the slide-show preferences dialog, as its controls hold them.
struct PrefsChoices
{
    bool gif = false;
    bool jpg = false;
    bool bmp = false;
    bool all = false;
    bool stats = false;
    QString mode; // "E", "C", "P", or empty when no way to advance is chosen
    QString seconds; // the seconds field
};

// The dialog's choices for the given preferences.
PrefsChoices choicesFromPrefs(const ShowPrefs &prefs, const QString &currentSeconds);

// Stores confirmed choices in prefs. Raises Exception when no picture kind or no way to advance
// is chosen (prefs untouched), and ConvertError for seconds that are not a whole number, after
// the kinds, statistics and mode were stored. Blank seconds of a timed show become "2".
void confirmPrefsChoices(PrefsChoices &choices, ShowPrefs &prefs);

} // namespace lumipane
