// On Unix the launcher has started the program in its own folder already.
#include "startup.h"

namespace startup {

void enterProgramFolder()
{
}

void chooseLook(int, char **) {}

} // namespace startup
