/*
 * Passes the names, handles and errors of one DDE conversation between the shared state and the
 * ddeml library. The handles made from service, topic and item are kept in the state: they must
 * exist before ddeopenconv connects, and are given back by ddefreehandles. Data then arrive
 * through ddecallback, which puts them in linktext.
 */
#include "zelmcurvano/extdata/DDEMLAPI.h"

#include "runtime/cp1252.h"
#include "zelmcurvano/extdata/ddeml.h"
#include "zelmcurvano/extdata/state.h"

namespace extdata {

using namespace ddeml;

bool ddecheckparams() {
    const State& s = state();
    const bool st = !s.ddemlservice.isEmpty() && !s.ddemltopic.isEmpty();
    if (s.ddemlkind == QLatin1String("Execute")) return st;
    if (s.ddemlkind == QLatin1String("Poke") || s.ddemlkind == QLatin1String("Request") ||
        s.ddemlkind == QLatin1String("Advise"))
        return st && !s.ddemlitem.isEmpty();
    return false;
}

void ddestrhandles(const QString& service, const QString& topic, const QString& item) {
    State& s = state();
    s.hszservice = DdeCreateStringHandle(s.ddeinst, service, CP_WINANSI);
    s.hsztopic = DdeCreateStringHandle(s.ddeinst, topic, CP_WINANSI);
    if (!item.isEmpty()) s.hszitem = DdeCreateStringHandle(s.ddeinst, item, CP_WINANSI);
}

void ddeitemhandle() {
    State& s = state();
    s.hszitem = DdeCreateStringHandle(s.ddeinst, s.ddemlitem, CP_WINANSI);
}

uint32_t ddeopenconv() {
    State& s = state();
    const HCONV c = DdeConnect(s.ddeinst, s.hszservice, s.hsztopic, nullptr);
    if (c == 0) ddelasterror();
    return c;
}

void ddelasterror() {
    DdeGetLastError(state().ddeinst);
}

void ddefreehandles() {
    State& s = state();
    // Service and topic handles are made together, so one test covers both; the zeros afterwards
    // keep a second call from freeing them twice.
    if (s.hszservice != 0) {
        DdeFreeStringHandle(s.ddeinst, s.hszservice);
        DdeFreeStringHandle(s.ddeinst, s.hsztopic);
    }
    if (s.hszitem != 0) DdeFreeStringHandle(s.ddeinst, s.hszitem);
    s.hszservice = s.hsztopic = s.hszitem = 0;
}

void ddefreeitem() {
    State& s = state();
    if (s.hszitem != 0) DdeFreeStringHandle(s.ddeinst, s.hszitem);
    s.hszitem = 0;
}

uint32_t ddecallback(uint32_t type, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t data, uint32_t,
                     uint32_t) {
    if (type != XTYP_ADVDATA) return 0;
    // A null buffer asks for the length alone. "12", line end and NUL make 5 bytes, of which the
    // first 2 are copied.
    const uint32_t n = DdeGetData(data, nullptr, 0, 0);
    if (n == 0) return 0;
    QByteArray buf;
    if (n > 3) {
        buf.resize(int(n - 3));
        DdeGetData(data, buf.data(), n - 3, 0);
    }
    state().linktext = rt::fromCp1252(buf);
    return 0;
}

} // namespace extdata
