#pragma once
// What the market-data commands ("progrealtime", "progcurrencies") keep for
// the whole run of the program: the shared client, its header handler, the
// last answer's nodes, the identification buffers and the currency tables.
#include "zelmcurvano/webservice/mdheader.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace webservice {

constexpr int uidRecLen = 152;

struct MarketData {
    std::shared_ptr<SoapClient> soapclient;
    std::shared_ptr<clientheaderhandler> hdrhandler;
    std::vector<SoapChild> answernodes;
    // Record 1 of the identification file, one buffer per layout; a field
    // never given a value stays zero bytes.
    QByteArray uidquote = QByteArray(uidRecLen, '\0');
    QByteArray uidrate = QByteArray(uidRecLen, '\0');
    // Left by the commands for uidsave.
    QString useduser, firstsymbol, fromcode, tocode;
    // Entries " #COD# description" of the provider's currency list, slots 1..175.
    std::array<QString, 176> curactive, curobsolete;
};

} // namespace webservice
