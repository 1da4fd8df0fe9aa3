/*
 * Exports one static table of three functions under an unmangled name; callers never free it.
 */
#include "zelmcurvano/ondemand/ondemand.h"

extern "C" __attribute__((visibility("default"))) const extdata::ondemand::Table* zelm_ondemand_table() {
    using namespace extdata::ondemand;
    static const Table t{sqlmemory, sqlodbc, httpexchange};
    return &t;
}
