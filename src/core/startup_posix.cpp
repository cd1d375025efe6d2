// On Unix the launcher has started the program in its own folder already.
#include "startup.h"

namespace startup {

QString enterProgramFolder(const QString &file)
{
    return file;
}

void chooseLook(int, char **) {}

} // namespace startup
