/*
 * Extents already arrive in screen pixels, so no factor is missing.
 */
#include "readerscale.h"

double readerscale::missingFactor(double)
{
    return 1;
}
