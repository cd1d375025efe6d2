#pragma once

#include <QColor>

// The colours of the forms' text. Each keeps its meaning (red warns and titles, blue names a
// field, green is a high score) but is dark enough for a contrast of at least 4.5:1 against its
// background: white, the grey of panels and buttons, or the light sky of the title picture.
namespace textcolours {

// Screen titles, scores from 0 to 9, the low-score warning: 6.5:1 on white, 5.6:1 on the grey.
inline const QColor red(0xC0, 0x00, 0x00);
// Field captions and the start screen's buttons.
inline const QColor blue(0x00, 0x00, 0xFF);
// Scores from 21 to 30, on white; 5.1:1.
inline const QColor green(0x00, 0x80, 0x00);
// The program's name on the start screen, over the sky of the picture.
inline const QColor magenta(0xA0, 0x00, 0xA0);
// The shadow under the start screen's age line.
inline const QColor shadowRed(0x80, 0x00, 0x00);

} // namespace textcolours
