/*
 * AT-SPI extents lack the whole forms factor, so it is returned unchanged.
 */
#include "readerscale.h"

double readerscale::missingFactor(double formsFactor)
{
    return formsFactor;
}
