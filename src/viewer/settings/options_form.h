#pragma once

#include <cstdint>

#include <QString>

#include "shared/text/color_text.h"

namespace lumipane {

class Options;

// What the options dialog's controls hold, so that filling and storing run without a window.
// Radio groups hold the index of the selected button, -1 when none is selected.
struct OptionsFormState
{
    // The directory and file samples carry a background and a text colour, the others only a
    // background.
    ColorCode directoryBackColor = clBtnFace;
    ColorCode directoryTextColor = 0;
    ColorCode fileBackColor = clBtnFace;
    ColorCode fileTextColor = 0;
    ColorCode thumbnailAreaColor = clBtnFace;
    ColorCode pictureAreaColor = clBtnFace;
    ColorCode thumbColor = clBtnFace;
    ColorCode thumbHighlightColor = clBtnFace;

    bool splashScreen = false;
    int defaultTab = 0; // GIFs, JPGs, BMPs, ALL
    bool rememberLastPath = false;
    bool confirmExit = false;
    int navArrowCorner = -1; // top left, top right, bottom left, bottom right
    int statsCorner = -1; // in the same order

    QString thumbHeightText;
    QString thumbWidthText;
    bool thumbHotTrack = false;
    bool thumbFlat = false;
    bool confirmNewView = false;
    bool confirmDelete = false;
    bool deleteToTrash = false;
    bool fitLargePictures = false;
    bool confirmCopyOverwrite = false;
    bool confirmMoveOverwrite = false;
};

// Settings to controls. A selection the settings do not name, and a colour text that does not
// convert, leave the control as it was.
void fillFromSettings(const Options &options, OptionsFormState &form);

// Controls to settings, then every group to the store. Tile sizes outside 20..200 are put back
// to "100" in their box; text that is not a number counts as 100.
void storeToSettings(OptionsFormState &form, Options &options);

// The tile size a box's text gives; the text becomes "100" when the number is out of range.
std::int32_t tileSizeFromText(QString &text);

} // namespace lumipane
