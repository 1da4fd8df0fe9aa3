#pragma once
// Shared globals of the web-service client.
#include "zelmcurvano/webservice/marketdata.h"
#include "zelmcurvano/webservice/soapcalls.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace webservice {

// The system window colour as the run time stores it (COLOR_WINDOW).
constexpr int32_t sysWindow = int32_t(0x80000005);

struct State {
    // --- the command "progsoap", its parameter file and window 12 ----------
    // soafields(row, column): 18 rows, column 1 the key, 2 the value, 3 the
    // change mark ("1" edited in the window); column 0 unused.
    std::array<std::array<QString, 4>, 18> soafields;
    // The record of a .soa file: fields 1..15 (index 0 unused), kept as text.
    std::array<QString, 16> soaparams;
    QString soapath;          // the .soa file in use (was core soapparfile)
    QString soachanged;       // "o" once an update was merged; never cleared
    bool fieldsready = false; // the window's fields mirror soafields
    QString intranetaddr;     // the intranet server (at most 25 characters)
    int16_t connmode = 1;     // 1 through the Internet, 0 through the intranet server
    QString wsdlurl, wsmlurl; // derived from the address line by wfiles
    bool connected = false;   // the WSDL was loaded by the connect button
    std::array<int16_t, 18> fieldedits{};
    int16_t sendcount = 0;
    QString endpointurl, soapuser, soappassword; // copied from the fields at "send"
    bool paramerror = false;                     // the parameter text was refused at "send"
    int32_t querycount = 0;                      // requests sent in this run of the command

    // What window 12 shows; its handlers and the SOAP steps write here and
    // the Qt form mirrors it. Text1 runs 0..15 (only 0..11 and 15 exist).
    struct Window12 {
        bool loaded = false, visible = false;
        QString caption;
        std::array<QString, 16> text1;
        QString text2, text3, label21;
        std::array<QStringList, 6> lists; // List1..List5 (0 unused)
        std::array<int, 6> listindex{-1, -1, -1, -1, -1, -1};
        bool frame1 = false, frame3 = false, frame4 = false, frame6 = false;
        bool command4 = false, command7 = false, check2enabled = false;
        std::array<bool, 5> commandusr{};
        int16_t check1 = 0, check2 = 0; // 0 unchecked, 1 checked, 2 grayed
        int32_t text2back = sysWindow;  // colours as &HBBGGRR
        int32_t label21back = sysWindow;
        std::array<int32_t, 5> stepback{0xE6E6E6, 0xE6E6E6, 0xE6E6E6, 0xE6E6E6,
                                        0xE6E6E6}; // Label8, 9, 11, 16
        int32_t addrcolor = sysWindow;
        int16_t tickcount = 0, blinkstep = 0;
        bool demohint = false;
    } w12;

    // ---- The generic call: WSDL walk, parameters, exchange (soapcalls) ----
    std::shared_ptr<Wsdl> wsdlreader; // the loaded description (the WSDL reader)
    // The chosen items are copies: a new service keeps the chosen port and operation.
    std::optional<WsdlService> chosenservice;
    std::optional<WsdlPort> chosenport;
    std::optional<WsdlOperation> chosenoperation;
    int16_t servicecount = 0, portcount = 0, operationcount = 0;
    int16_t servicechosen = 0, portchosen = 0, operationchosen = 0, readyflag = 0; // true = -1
    QString soapactiontext;
    int16_t partbase = 1;
    QString partstab[12][4];  // [column][row]: 1 name, 2 type, 3 name space
    QString valuestab[12][3]; // [column][row]: 1 typed name, 2 value
    QString paramitems[12];
    int16_t tablesready = 0, partcount = 0, resultpart = -1;
    QString headerns;
    std::vector<PartValue> partvalues; // typed value of each part of the chosen operation
    SoapAnswer lastanswer;             // the reader of the last query
    QByteArray lastrequest;            // the envelope last posted
    QString resulttagtext;
    QString label13; // Label13 of window 12: the description of the item last chosen

    MarketData market; // the market-data commands
};

State& state();

} // namespace webservice
