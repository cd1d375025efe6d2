// On Unix the screen is asked of the display server (application.cpp), which Qt itself talks to.
#include "screenscale.h"

namespace screenscale {

QSize systemWorkArea()
{
    return {};
}

} // namespace screenscale
