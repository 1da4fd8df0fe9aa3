#pragma once
// Shared globals of the data maintenance commands.
#include "runtime/stateguard.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace maintenance {

struct State {
    // The split of a deleted block by curve (deletionreport), indexed 0..nbcourbes.
    std::vector<int32_t> curveendrec;   // last point record of each curve
    std::vector<int32_t> deletedpoints; // records of the block in each curve
    int32_t deletedtotal = 0;           // records of the block within the curves
    // Names of the arithmetic operations in the current language, 1..6.
    std::array<QString, 7> opnames;
    // The one-curve arithmetic's run: "o" silences the warnings of undefined
    // constant-kind steps; "o" rounds the results to the currency's 4 decimals.
    QString quietzero = QStringLiteral("n"), currencymode = QStringLiteral("n");
};

State& state();

using StateGuard = rt::StateGuard<State, &state>;

} // namespace maintenance
