#pragma once

// Where assistive technology is told a control lies, at the forms' scale factor. Qt 6.4's
// AT-SPI bridge reports positions and sizes before the factor is applied, so under a factor of
// 2 a magnifier follows the focus into the top-left quarter of the screen and a screen reader's
// pointer clicks in empty space. Where the platform's bridge scales by itself (Windows) this
// does nothing.
namespace readerscale {

// From now on every control's reported extents are multiplied by factor (the forms' scale);
// controls already asked about are asked again. Nothing happens for a factor of 1.
void apply(double factor);

} // namespace readerscale
