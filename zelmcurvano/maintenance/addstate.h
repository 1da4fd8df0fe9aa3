#pragma once
// The data addition's state ("progajout"): one record for the whole run of
// the program, and what one run of the command hands between its routines.

#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace maintenance {

// A date's parts as read from a text.
struct DateParts {
    int16_t day = 0, month = 0;
    int32_t year = 0;
};

struct AddState {
    // Kept for the program run.
    int16_t newcurvecount = 0, newbufblocks = 1;
    int16_t xfield = 0, yfield = 0;
    QString fieldanswer, today;
    QString dateformatset; // "o" once a date format was chosen
    int16_t dateformatno = 0;
    int16_t appendcurve = 0, insertmode = 0;
    QString lastdate;
    QString datekind; // "date" or "number": how insertion dates are typed in this run

    // One run of the command.
    double newx = 0, newy = 0;      // the point just entered
    int16_t addoption = 0;          // the option answered
    int16_t addreturn = 0;          // 105 back to the options, 665 continue by appending
    QString backflag, nestedappend; // "O": the user went back from an entry
    int32_t entryoffset = 0;        // the point's offset in its page
    int16_t curpage = 1, curcourbe = 0;
    int16_t newcurveidx = 0;
    int32_t insertpointno = 0;
    // The curve table, 0..nbcourbes (element 0 unused).
    std::vector<int32_t> curvepoints;
    std::vector<QString> curvenames;
    std::vector<float> curveweights;
    std::vector<int16_t> curvecolours;
    int32_t nbtotpts = 0, maxnpoints = 0, ptsperpage = 0;
    int16_t nbpages = 1;
    // The year and month typed for each point of this run, by curve, page and
    // offset: the next point of the same curve is offered them. Emptied
    // when the run loads the set.
    std::map<std::tuple<int16_t, int16_t, int32_t>, std::pair<int32_t, int16_t>> typeddates;
    // The date read last from a text, and the offset of the last refused one.
    int16_t dateday = 0, datemonth = 0;
    int32_t dateyear = 0, baddateoffset = 0;
    // The date format proposed by the downloading command, and the one accepted.
    QString dateformatdefault, dateformatanswer;
    // Rows downloaded by the web-service client, handed to one run.
    int32_t rowcount = 0, rowsleft = 0, row = 1;
    // The downloaded answers (resultfields): fields 0..21 of each row,
    // "label = value"; rows from 1 (row 0 unused). The number of rows is
    // soapanswers.size() - 1. The web-service client fills them.
    std::vector<std::array<QString, 22>> soapanswers = std::vector<std::array<QString, 22>>(1);
    // "O": the parameter step ran again after a request, so the addition
    // asks the field numbers again for every row (askfieldseach).
    QString soaredo;
};

// Kept in the folder's State (state().add).
AddState& addstate();

} // namespace maintenance
