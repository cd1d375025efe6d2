#pragma once

#include <QRgb>

#include <array>

// The colours of the charts' bars, in the order of the points. Both sets stay apart from each
// other for readers with red, green or blue colour blindness (tests/graph/tst_chartcolours.cpp
// measures it), so a bar can be found in the legend by its colour alone.
namespace chartcolours {

// Twelve colours for the items of an area, also used by the charts of fewer bars. Picked from
// Paul Tol's bright, vibrant, muted, light and high-contrast schemes and from the Okabe-Ito
// palette as the twelve whose closest pair stays furthest apart under the three simulations.
inline constexpr std::array<QRgb, 12> items = {
    0xEE6677, // red (Tol bright)
    0x0077BB, // blue (Tol vibrant)
    0xEEDD88, // light yellow (Tol light)
    0x882255, // wine (Tol muted)
    0x99DDFF, // light cyan (Tol light)
    0x117733, // green (Tol muted)
    0xFFAABB, // pink (Tol light)
    0x332288, // indigo (Tol muted)
    0xAAAA00, // olive (Tol light)
    0xCC79A7, // reddish purple (Okabe-Ito)
    0x77AADD, // light blue (Tol light)
    0xBB5566, // red (Tol high contrast)
};

// Seven colours for the score bands: the Okabe-Ito palette without its black, which would hide
// the bar's outline.
inline constexpr std::array<QRgb, 7> bands = {
    0xE69F00, // orange
    0x56B4E9, // sky blue
    0x009E73, // bluish green
    0xF0E442, // yellow
    0x0072B2, // blue
    0xD55E00, // vermillion
    0xCC79A7, // reddish purple
};

} // namespace chartcolours
