#pragma once
// Shared globals of the web-service client.
#include "runtime/stateguard.h"

#include <QString>
#include <array>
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
};

State& state();

using StateGuard = rt::StateGuard<State, &state>;

} // namespace webservice
