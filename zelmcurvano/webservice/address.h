#pragma once
// The service address of the web-service window: the WSDL (and WSML)
// location derived from the address line, and the demonstration services.
#include <QString>
#include <cstdint>

namespace webservice {

// Derives wsdlurl ("wsdl") or wsmlurl ("wsml") from the address line, the
// connection mode and the intranet server; another kind changes nothing.
void wfiles(const QString& kind);
// Position (from 1) of row n's marker (" n : ", "-n : " for a negative n)
// in text, 0 when absent.
int16_t fnstart(int16_t n, const QString& text);
// The server of demonstration row 1..18: the web-service setting
// "demoserverN" of its group (rows 2, 3, 8, 17 read 2; 10, 11 read 10; 14, 18
// read 14), the loopback host until one is set (no public host is built in).
QString demoserver(int row);
// Row 1..18 of the demonstration list: " n : address : description", the
// description in the user's language.
QString demorow(int row);
// The title and the whole prompt of the demonstration query, in the user's
// language throughout.
QString demotitle();
QString demoprompt();
// The "demo" button: asks a row number through the library's input query
// and puts that row's address into the address line.
void democlick();

} // namespace webservice
