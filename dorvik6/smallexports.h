#pragma once
// The text arithmetic behind calforgiga.
#include <QString>

namespace dorvik {

// The value of a text "t1+t2-t3...", cut at each sign after the first
// character; false for an empty or non-numeric term or more than ten cuts.
bool sumOfTerms(const QString& text, double& sum);
// A number as the library writes it back: up to 15 significant digits,
// exponents as "1E20" and "1E-5".
QString floatText(double v);

} // namespace dorvik
