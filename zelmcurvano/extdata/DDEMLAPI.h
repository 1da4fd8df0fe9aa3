#pragma once
// The thin layer between the link client and the conversation library: name
// checks, string handles, the conversation and the callback that puts
// advised data into the link window's text box.
#include <QString>
#include <cstdint>

namespace extdata {

// True when the names the kind in ddemlkind needs are set: "Execute" wants
// service and topic; "Poke", "Request", "Advise" also the item; any other
// kind (letter case counts) never.
bool ddecheckparams();
// Handles for the service, the topic and, when not empty, the item.
void ddestrhandles(const QString& service, const QString& topic, const QString& item);
void ddeitemhandle();
// The conversation on service and topic, 0 when none answers.
uint32_t ddeopenconv();
void ddelasterror();
void ddefreehandles();
void ddefreeitem();
// Advised data become the link window's text (their last three bytes, the
// line end and the NUL, dropped; shorter data give an empty text).
uint32_t ddecallback(uint32_t type, uint32_t format, uint32_t conv, uint32_t hsz1, uint32_t hsz2,
                     uint32_t data, uint32_t data1, uint32_t data2);

} // namespace extdata
