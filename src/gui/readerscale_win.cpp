#include "readerscale.h"

// UI Automation gets the extents in the screen's own pixels from Qt already.
void readerscale::apply(double) {}
