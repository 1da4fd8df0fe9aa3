#pragma once
// The common start of the series generators (naming and opening the new
// data set) and the writing and ending that every generator of a new set
// shares.
#include "runtime/errors.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace series {

// Describes the series of modid on the graph window, lets the user name
// the new set, opens its files #1 to #4 (in a private workspace: nothing is
// written beside the set before the save), asks the number of curves for
// progsuit1, progsuit3 and progsuitberno, and counts the user in the lock
// file. With the abort switch set on return the run has ended.
void suitecom();

// Names the new set: the Save dialog until a name is taken, paths, checks,
// then the files opened. False when the run has ended (abort switch set).
bool namenewset(const QString& filter);

// Asks the number of curves 1..15 into nbcourbes (message 521). False when
// the run has ended.
bool askcurvecount();

// Point records of file #1, gathered and written in blocks.
class PointWriter {
  public:
    explicit PointWriter(int16_t ncurves) : ncurves_(ncurves) {}
    ~PointWriter();
    // Point k of the set (from 1): x, y, curve, number within the curve.
    void put(int32_t k, double x, double y, int16_t curve, int32_t point);
    void flush();

  private:
    int16_t ncurves_;
    int32_t first_ = 0;  // k of the first gathered record
    QByteArray pending_; // room for a block of records, made once
    qsizetype used_ = 0; // the bytes of it the gathered records fill
};

// Writes curve record c of file #2: points, name cut to 40, weight 1.
void putcurve(int16_t c, int32_t npoints, const QString& name);

// The parameter record of a new set: status "00000", no shift or filter,
// general parameter 21 from flags (its extended-comments bit following
// commentlen), ncurves curves, the four options "n", date option 0.
void newsetrecord(int16_t ncurves, int16_t flags = 0);

// The end every generator shares: file #2 marked, the graph parameters
// (newfileparams), record 1 of file #3, the comments, the save, the command
// counted and the run ended.
void finishset(int32_t count, float first, float ratio, float variation);

// The abandon of a run after the set was named: the command counted, the
// unsaved set dropped (no file left for a new name, an existing one
// untouched), the run ended. Keeps the abort switch as it is.
void dropnewset();

// The overflow question of a term (message 1077 with curve and point): true
// for OK (end the curve there), false for Cancel (the run is dropped with
// the abort switch set).
bool overflowquestion(const rt::Error& e, int16_t curve, const QString& point);

// Any other failure of a generator: the continue question; the run is
// dropped either way (error 53 passes without a question).
void generatorerror(const rt::Error& e);

} // namespace series
