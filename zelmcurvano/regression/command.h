#pragma once
// The linear regression command ("regression", module "statistic0").

namespace regression {

// Fits y = a x + b to every curve of a data set, the grid's open set or typed
// couples; shows the result box, both screens, the tests and the forecasts.
void regression();
// Installs the command word and the statistical tables' menu entry.
void installregression();

} // namespace regression
