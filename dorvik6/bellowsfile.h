#pragma once
// The bellows parameter file: a text of CR LF lines in Windows-1252 that
// the bellows application writes from its current bellows and reads back.
// Numbers use the system's decimal separator.
#include "dorvik6/bellows.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <functional>

namespace dorvik {

constexpr int bellowsParamCount = 12;
// The texts of the twelve value fields, index 1..12 (0 unused).
using ParamTexts = std::array<QString, bellowsParamCount + 1>;

// The label of parameter 1..12 as the file writes it.
QString bellowsParamLabel(int k);

// The system's decimal separator, and a text with the separator mended as
// the value fields do it (a "." read as "," where that is the separator, a
// lone "," as the separator otherwise).
QChar systemDecimalPoint();
QString mendDecimal(const QString& text);
// Reads a number written with the system's separator (after mendDecimal).
bool readSystemNumber(const QString& text, double& value);
// A number in the general format, up to 15 significant digits, with the
// system's separator.
QString generalNumber(double v);

// The whole file for a record, its tables and the field texts.
QByteArray bellowsParamsText(const BellowsRecord& r, const FoldTables& t, const ParamTexts& texts,
                             const QDateTime& when);

// Reads a file's text into the current bellows: parameters go to setField
// (1..12, which validates them as the window does) and those of the record
// (folds, gap, centre and extra lengths) into the current record at once;
// then the fold values and types. Anomalies are reported in boxes. The
// tables are rebuilt at the end; the caller runs the fold check.
void readBellowsParams(const QByteArray& text, const std::function<void(int, const QString&)>& setField);

} // namespace dorvik
