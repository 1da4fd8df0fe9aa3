#pragma once
// Our stand-in for the DDE management library. A server registers each of
// its service words as a local socket in a private per-user folder; a client
// connects on (service, topic) and makes request, poke, advise and execute
// transactions, each waiting at most its time-out while events are pumped,
// so advised data reach the callback on the main thread. Texts travel as
// Windows-1252 bytes.
//
// Wire format (both ways): a frame is a 32-bit little-endian length and
// that many bytes; its fields are separated by the byte 0x1F. Client to
// server: "CONNECT" topic | "REQUEST" id item | "POKE" id item data |
// "ADVSTART" id item | "ADVSTOP" id item | "EXECUTE" id command.
// Server to client: "CONN" "OK"/"NO" | "REPLY" id "OK"/"NO" [data] |
// "ADVDATA" item data. Data of a text item end in CR LF and a NUL, as the
// clipboard text format does.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace extdata::ddeml {

using HSZ = uint32_t;
using HCONV = uint32_t;
using HDDEDATA = uint32_t;

constexpr uint32_t APPCMD_CLIENTONLY = 0x10;
constexpr uint32_t MF_SENDMSGS = 0x02000000;
constexpr uint32_t MF_POSTMSGS = 0x04000000;
constexpr int CP_WINANSI = 1004;
constexpr uint32_t CF_TEXT = 1;
constexpr uint32_t XTYP_ADVDATA = 0x4010;
constexpr uint32_t XTYP_ADVSTART = 0x1030;
constexpr uint32_t XTYP_ADVSTOP = 0x8040;
constexpr uint32_t XTYP_EXECUTE = 0x4050;
constexpr uint32_t XTYP_POKE = 0x4090;
constexpr uint32_t XTYP_REQUEST = 0x20B0;

constexpr uint32_t DMLERR_NO_ERROR = 0;
constexpr uint32_t DMLERR_ADVACKTIMEOUT = 0x4000;
constexpr uint32_t DMLERR_DATAACKTIMEOUT = 0x4002;
constexpr uint32_t DMLERR_DLL_NOT_INITIALIZED = 0x4003;
constexpr uint32_t DMLERR_EXECACKTIMEOUT = 0x4005;
constexpr uint32_t DMLERR_INVALIDPARAMETER = 0x4006;
constexpr uint32_t DMLERR_NOTPROCESSED = 0x4009;
constexpr uint32_t DMLERR_NO_CONV_ESTABLISHED = 0x400A;
constexpr uint32_t DMLERR_POKEACKTIMEOUT = 0x400B;
constexpr uint32_t DMLERR_SERVER_DIED = 0x400E;

// Transaction type, format, conversation, two string handles, data handle,
// two data words; returns a data handle or a flag word.
using Callback = std::function<HDDEDATA(uint32_t, uint32_t, HCONV, HSZ, HSZ, HDDEDATA, uint32_t, uint32_t)>;

// 0 and a new instance in `inst`, or an error code.
uint32_t DdeInitialize(uint32_t& inst, Callback cb, uint32_t cmd);
// Ends the instance and every conversation and handle it holds.
bool DdeUninitialize(uint32_t inst);
HSZ DdeCreateStringHandle(uint32_t inst, const QString& text, int codepage);
bool DdeFreeStringHandle(uint32_t inst, HSZ hsz);
QString DdeQueryString(uint32_t inst, HSZ hsz);
// A conversation with the server registered under the service, on the
// topic; 0 when none answers (the last error says why).
HCONV DdeConnect(uint32_t inst, HSZ service, HSZ topic, const void* context);
bool DdeDisconnect(HCONV conv);
// One transaction. Request gives a data handle (0 on failure or time-out);
// the others give 1 for success. `data` is the poked data or the command.
HDDEDATA DdeClientTransaction(const QByteArray* data, HCONV conv, HSZ item, uint32_t format, uint32_t type,
                              uint32_t timeoutms, uint32_t* result);
// The bytes of a data handle: with no buffer, their count; else copies at
// most `len` bytes from `offset` and returns how many.
uint32_t DdeGetData(HDDEDATA data, char* buf, uint32_t len, uint32_t offset);
// A data handle holding a copy of the bytes.
HDDEDATA DdeCreateDataHandle(uint32_t inst, const QByteArray& bytes);
bool DdeFreeDataHandle(HDDEDATA data);
// The instance's last error, which the call resets.
uint32_t DdeGetLastError(uint32_t inst);

// The private folder that holds the servers' sockets: ZELM_DDE_DIR when set,
// else the cache folder's "dde", made owner-only.
QString serviceFolder();
// The socket path of a service word (lower case, no path characters).
QString servicePath(const QString& service);

// Frame coding shared with servers written in the tests.
QByteArray frame(const QList<QByteArray>& fields);
// Takes one whole frame off the front of `buf`, when it holds one.
std::optional<QList<QByteArray>> takeframe(QByteArray& buf);

} // namespace extdata::ddeml
