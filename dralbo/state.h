#pragma once
// The utility's module-wide values. Reset with state() = State{}.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace dralbo {

struct State {
    QString convlang;                               // "F" French; anything else English
    QString convcrlf = QStringLiteral("\r\n");      // line break of the reports
    std::array<int16_t, 4> recsizes{0, 56, 58, 62}; // curve-record size by release index 1..3
    int16_t oldheadsize = 96;                       // header size of the oldest release
    int32_t firstcurvepos = 103;                    // position (from 1) of the first curve record
    int32_t commentblock = 2050;                    // comment bytes of the file in hand
    int16_t curvecount = 0;                         // curves of the file in hand
    int32_t pointcount = 0;                         // points of the file in hand
    int32_t pointsum = 0;                           // total found by countpoints
    QString pickedfile;                             // last name chosen in the file dialog
    QByteArray headbuf = QByteArray(101, '\0');     // one current header
    QByteArray oldheadbuf = QByteArray(101, '\0');  // one older header
    bool quitrequested = false;                     // a No to an error question ends the utility
};

State& state();

// Restores the state when it goes out of scope (tests).
struct StateGuard {
    State saved = state();
    ~StateGuard() { state() = saved; }
};

// The folder the window shows and the names its file list holds, in order.
struct Folder {
    QString path;
    QStringList names;
};

} // namespace dralbo
