#pragma once
// The linear regression command ("regression", module "statistic0").
#include <vector>

namespace regression {

// The points of every curve of the open set (file 1), read from its main
// file into xs[k][1..n] and ys[k][1..n]; the curves' counts and names go to
// the state. Again: a short single curve, the user wants another set; End:
// the run ends (declined, or the abort switch).
enum class Read { Ok, Again, End };
Read readset(std::vector<std::vector<double>>& xs, std::vector<std::vector<double>>& ys);

// Fits y = a x + b to every curve of a data set, the grid's open set or typed
// couples; shows the result box, both screens, the tests and the forecasts.
void regression();
// Installs the command word and the statistical tables' menu entry.
void installregression();

} // namespace regression
