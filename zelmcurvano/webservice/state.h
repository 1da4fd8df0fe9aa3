#pragma once
// Shared globals of the web-service client.
#include "runtime/stateguard.h"
#include "zelmcurvano/webservice/soapcalls.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace webservice {

struct State {
    // The downloaded answers (resultfields of the data addition): fields
    // 0..21 of each row, "label = value"; rows from 1 (row 0 unused). The
    // number of rows is soapanswers.size() - 1.
    std::vector<std::array<QString, 22>> soapanswers = std::vector<std::array<QString, 22>>(1);
    // "O": the parameter step ran again after a request, so the data addition
    // asks the field numbers again for every row (askfieldseach).
    QString soaredo;

    // ---- The generic call: WSDL walk, parameters, exchange (soapcalls) ----
    std::shared_ptr<Wsdl> wsdlreader; // the loaded description (the WSDL reader)
    // The chosen items are copies: a new service keeps the chosen port and operation.
    std::optional<WsdlService> chosenservice;
    std::optional<WsdlPort> chosenport;
    std::optional<WsdlOperation> chosenoperation;
    int16_t servicecount = 0, portcount = 0, operationcount = 0;
    int16_t connected = 0, servicechosen = 0, portchosen = 0, operationchosen = 0, readyflag = 0;
    QString soapactiontext;
    int16_t partbase = 1;
    QString partstab[12][4];  // [column][row]: 1 name, 2 type, 3 name space
    QString valuestab[12][3]; // [column][row]: 1 typed name, 2 value
    QString paramitems[12];
    int16_t tablesready = 0, partcount = 0, resultpart = -1, paramerror = 0;
    QString headerns;
    std::vector<PartValue> partvalues; // typed value of each part of the chosen operation
    QString endpointurl, soapuser, soappassword;
    int16_t querycount = 0;
    SoapAnswer lastanswer; // the reader of the last query
    QByteArray lastrequest;
    QString resulttagtext;
    WindowView win;
};

State& state();

using StateGuard = rt::StateGuard<State, &state>;

} // namespace webservice
