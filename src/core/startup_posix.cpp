// On Unix the launcher has started the program in its own folder already.
#include "startup.h"

namespace startup {

void enterProgramFolder()
{
}

} // namespace startup
