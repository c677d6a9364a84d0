#pragma once

#include <optional>

#include <QPoint>
#include <QRegion>
#include <QString>

namespace lumipane {

class ExternalRegion;
class Prompts;

enum class BorderStyle { None, Single, Sizeable, Dialog, ToolWindow, SizeToolWindow };

// Frame and caption sizes of the window system, as the geometry letters and the design offsets
// use them.
struct SystemMetrics
{
    int dialogFrameWidth = 3;
    int dialogFrameHeight = 3;
    int frameWidth = 4;
    int frameHeight = 4;
    int captionHeight = 19;
    int smallCaptionHeight = 15;
};

// How far a window shown in a form designer is off from the running one.
struct DesignOffsets
{
    int dx = 0, dy = 0, dw = 0, dh = 0;
    bool operator==(const DesignOffsets &) const = default;
};

DesignOffsets designOffsets(BorderStyle style, const SystemMetrics &metrics);

// What a region text is evaluated against: the window's geometry on the screen and its chain
// of external regions.
struct RegionContext
{
    int left = 0, top = 0, width = 0, height = 0; // the whole window, frame included
    QPoint clientOrigin;
    int clientWidth = 0, clientHeight = 0;
    BorderStyle borderStyle = BorderStyle::Sizeable;
    bool designMode = false;
    SystemMetrics metrics;
    ExternalRegion *firstExternal = nullptr;
};

// Evaluates a region text: one command a line, lines split at CR LF. Returns no region when the
// text makes no element. A faulty line raises RegionTextError with " in line N". A T line that
// names no external region shows "External region NAME not found" and evaluation goes on.
std::optional<QRegion> buildRegion(
    const QString &text, const RegionContext &context, Prompts &prompts);

// True when the text names that external region anywhere, ignoring case.
bool regionTextNames(const QString &text, const QString &name);
// Every occurrence of oldName, ignoring case, replaced by newName, left to right; the scan goes
// on after each inserted name, so a new name that holds the old one is not replaced again.
QString renamedInRegionText(const QString &text, const QString &oldName, const QString &newName);

} // namespace lumipane
