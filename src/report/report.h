#pragma once

// The group report as a library, for the program's own screens and tests: its output, its three
// forms and the command.
#include "comando.h"
#include "formati.h"
#include "uscita.h"
