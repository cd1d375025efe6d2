#pragma once

// By how much the extents a platform's accessibility bridge reports fall short of the screen's
// pixels under the forms' scale factor. Qt 6.4's AT-SPI bridge reports them before the factor is
// applied, so under a factor of 2 a magnifier would follow the focus into the top-left quarter of
// the screen; UI Automation on Windows gets the screen's own pixels from Qt already.
namespace readerscale {

double missingFactor(double formsFactor);

} // namespace readerscale
