#pragma once

#include <QSize>
#include <QString>

// How much larger than designed the forms are drawn. The forms keep their designed pixel
// layout; on a screen with room for it twice or more, Qt draws everything (positions, fonts,
// charts, pictures) at a whole multiple, so a large screen shows the same screens larger.
namespace screenscale {

// Past four the item text is already 44 pixels high: a larger screen is looked at from farther
// away, or shares its room with other windows.
constexpr int maxFactor = 4;

// The largest factor at which the designed main form fits the screen's available area (in the
// desktop's own pixels), with room for a title bar: 1 below 1366 x 768 and on 1280 x 1024, 1.5
// on a whole 1366 x 768, 2 on 1920 x 1080. Whole factors from 2 on: they keep every one-pixel
// line on whole screen pixels. 1.5 is the one step between, for the small laptop screens where
// 1 leaves the text tiny and 2 does not fit: text and charts are drawn at the screen's own
// pixels, and the pictures come from their twice-as-large files.
double automatic(const QSize &available);

// A factor the teacher asks for: a number from 1 to maxFactor ("1.5" or "1,5"); nearer numbers
// are taken for the nearest end. 0 for "auto", an empty text or anything that is no number:
// the factor is chosen automatically.
double parse(const QString &text);

// The main screen's free area (less the taskbar) in the desktop's own pixels, where the system
// tells it before Qt starts (Windows: its work area and display scaling); an empty size where
// the display server is to be asked instead (X11, in application.cpp) or Qt itself.
QSize systemWorkArea();

// A size in a screen's own pixels, in the desktop's: divided by the screen's scaling (dpi over
// 96; none below 96) and by a factor given to Qt already (0: none).
QSize desktopPixels(const QSize &screenPixels, double dpi, double givenFactor);

// The teacher's choice: VELMORA_SCALA in the environment, else the key scala of section
// [schermo] in the user's settings file; 0 when neither asks for a factor.
double chosen();

} // namespace screenscale
