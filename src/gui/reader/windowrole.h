#pragma once

class QWidget;

// The program's own windows are frames to assistive technology, named by their titles: Qt
// takes a plain top-level widget for a filler, whose title a screen reader never reads.
namespace windowrole {

void markAsFrame(QWidget *form);

} // namespace windowrole
