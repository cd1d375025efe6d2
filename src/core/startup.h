#pragma once

#include <QString>

// What the program sets up as it starts, before its forms exist, as each system needs it.
namespace startup {

// The program reads prog.ini and ../help.bmp from its working folder. On Linux its launcher
// (velmora.sh, tools/run.sh) starts it in its own folder and nothing is done here. On Windows a
// profile opened from Explorer starts it in the profile's folder: the caller makes the files
// named on the command line absolute first, then the program moves into its own folder, as the
// launcher does. Windows also reports an empty drive to the program instead of showing its box
// that asks for a disk.
void enterProgramFolder();

// Before the application object exists. On Windows Qt draws as on Linux: text with FreeType
// instead of GDI, and the Fusion style: the forms are laid out in fixed pixels against those
// measures, and GDI's rounding of small text and the Windows style's wider button margins cut
// captions ("Fine / Salva profilo"; under Wine GDI also lost a capital I). A platform or style
// the user names (QT_QPA_PLATFORM, -platform, QT_STYLE_OVERRIDE, -style) is left alone.
// Elsewhere nothing.
void chooseLook(int argc, char **argv);

} // namespace startup
