// A companion library that lacks one export, for the loader's tests: every
// name of the export table is defined (as an empty function, which the test
// never calls) except the one the build renames away.
#include "dorvik6/exportlist.h"

#define DORVIK_EMPTY_EXPORT(name)                                                                            \
    extern "C" __attribute__((visibility("default"))) void name() {}
DORVIK_EXPORTS(DORVIK_EMPTY_EXPORT)
