#pragma once

#include <QAccessible>

// Mends what Qt 6.4 tells assistive technology about the program's controls, before a screen
// reader or a magnifier acts on it:
// - extents are multiplied by the factor the platform's bridge leaves out (see readerscale.h),
//   the cells and items of lists and tables too;
// - a line edit answers for the word, sentence or line at an offset itself: Qt's answer at the
//   end of the text never returns, and a screen reader asks it on every key typed;
// - a list's or table's current item is focused only while its view has the focus, so that one
//   object at a time claims it.
namespace readerbridge {

// From now on every control's interface goes through the mends, with extents multiplied by
// scale; controls already asked about are asked again.
void install(double scale);
// Adds a factory of the program's own for some controls (Qt keeps each factory once). The bridge
// stays the last one installed, so it wraps what the new factory makes too, whenever that is
// first added.
void addFactory(QAccessible::InterfaceFactory factory);

} // namespace readerbridge
