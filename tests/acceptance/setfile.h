#pragma once
// A data set's file as the test reads it, written from the layout of the
// format and nothing of the program's: the parameter record, "A1", the curve
// records, "B2", the point records, "C3", the weight records, "D4", the 25
// comment records, "E5", then the tuning records to the end. Little-endian
// numbers, Windows-1252 text, no padding.
//
// A command's result is checked by reading the set before, applying to that
// copy exactly the change the command must make, and comparing the file
// after Quit with it byte for byte (expectSet names the first field that
// differs); then a new program instance opens the set and must find nothing
// left of the first: no box, a lock that counts it alone, no private folder.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace acc {

struct PointRec {
    double x = 0, y = 0;
    int16_t curve = 0;
    int32_t number = 0;
    char filter = ' ';
    QByteArray indicator = "   "; // 3 characters
};

struct CurveRec {
    int32_t points = 0;
    QString name; // 40 characters, blanks cut
    float weight = 0;
    int32_t nweights = 0;
    int16_t colour = 0;
};

struct XyFile {
    QString error; // what breaks the layout; empty when the file follows it
    QByteArray param;
    std::vector<QByteArray> curves, points, weights, comments, tunings;

    bool ok() const { return error.isEmpty(); }
    QString status() const;
    int16_t ncurves() const;
    int commentlen() const; // 82, or 212 with extended comments

    PointRec point(size_t k) const; // 0-based over the whole set
    void setpoint(size_t k, const PointRec& p);
    CurveRec curve(size_t c) const; // 0-based
    void setcurve(size_t c, const CurveRec& r);
    QString comment(size_t i) const; // the comment line of record i, blanks cut
    void setcomment(size_t i, const QString& line);

    QByteArray encode() const; // the file again, section by section
};

XyFile decodexy(const QByteArray& bytes);
XyFile readxy(const QString& path);
QByteArray filebytes(const QString& path);
// The y of every point record, in order, of a file whose points are whole.
std::vector<double> ordinates(const QByteArray& bytes);

// The set's file is want, byte for byte but its status ("00000" or
// "88888", which the regrouping chooses by whether a save found points); on
// a difference the first section, record and field that differ are named.
void expectSet(const QString& path, const XyFile& want);

// The files of a set's own beside it or in the fallback folder: its lock,
// companions, private folders (empty when nothing is left).
QStringList leftof(const QString& set);

// After the instance under test quit: the set is want byte for byte and
// nothing of that instance is left; then a new program instance (the real
// program, offscreen) opens the set: it asks no box but the boxes named in
// expectedBoxes, counts itself alone in the lock, and once ended leaves the
// set as it was and nothing behind.
void expectKeptAfterQuit(const QString& set, const XyFile& want, const QStringList& expectedBoxes = {});

} // namespace acc
