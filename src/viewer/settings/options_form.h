#pragma once

#include <cstdint>

#include <QString>

#include "shared/color_text.h"

namespace lumipane {

class Options;

// What the options dialog's controls hold, so that filling and storing run without a window.
// Radio groups hold the index of the selected button, -1 when none is selected.
struct OptionsFormState
{
    // Colour samples: Label1 and Label2 carry a background and a font colour.
    ColorCode Label1Back = clBtnFace;
    ColorCode Label1Font = 0;
    ColorCode Label2Back = clBtnFace;
    ColorCode Label2Font = 0;
    ColorCode Label3Back = clBtnFace;
    ColorCode Label4Back = clBtnFace;
    ColorCode lblTNColorBack = clBtnFace;
    ColorCode lblTNHColorBack = clBtnFace;

    bool CheckBox1 = false; // splash screen
    int defaultTab = 0;     // RadioButton1..RadioButton4
    bool CheckBox2 = false; // last path
    bool CheckBox3 = false; // exit confirmation
    int navArrow = -1;      // chkTopLeft, chkTopRight, chkBottomLeft, chkBottomRight
    int statLoc = -1;       // chkTopL, chkTopR, chkBottomL, chkBottomR

    QString txtHeight;
    QString txtWidth;
    bool chkHTrack = false;
    bool chkTNFlat = false;
    bool chkConfView = false;
    bool chkDelConf = false;
    bool chkCopyConf = false;
    bool chkMoveConf = false;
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
