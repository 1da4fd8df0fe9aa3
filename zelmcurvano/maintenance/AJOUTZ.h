#pragma once
// The data addition ("progajout"): points appended after the last point of a
// curve or inserted inside it, and new curves, typed or downloaded.
#include "zelmcurvano/maintenance/addstate.h"

#include <QString>
#include <cstdint>

namespace maintenance {

// The command "progajout": mode empty from the menu, "frmsoap" or "crtime"
// when the web-service client hands over its downloaded rows (soapanswers).
// Points appended or inserted and curves added go to the working copy and
// the companions; the save writes the set.
void progajout(const QString& mode);

// Option 1: points appended after the last point of existing curves.
// origin "prog", or "redir" when the insertion handed over (addreturn 665).
void appendpoints(const QString& origin, const QString& mode);
// Option 2: points inserted inside a curve, by position or by abscissa.
void insertpoints(const QString& origin);
// Option 3: new curves with their points, weight, colour and name.
void addcurves(const QString& origin, const QString& mode);

// newx and newy from the fields of row of soapanswers; false with
// backflag or abortflag set when the user went back or abandoned.
bool fieldentry(int16_t& page, int32_t& row);

} // namespace maintenance
