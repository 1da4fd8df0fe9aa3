#pragma once
// Builds data-set files for tests byte by byte from the record layouts,
// without the program's record codec, so that tests compare the program's
// output with bytes nobody wrote through the code under test.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace testsupport {

struct XyCurve {
    QByteArray name = "curve"; // Windows-1252 bytes
    float weight = 1;
    int16_t colour = 0;
    int32_t xshift = 0;
    std::vector<double> x, y;
    std::vector<float> weights; // one weight record per entry (point numbers 1..)
};

struct XyTuning {
    int16_t scrwidth = 1024;
    int16_t fontsize = 10;
    QByteArray orient = "po";
    float base = 1; // values base, base + 1, ...
    char mark = ' ';
};

struct XyLayout {
    QByteArray status = "00000";
    QByteArray title = "S\xe9ries \xe9t\xe9 \x80"; // accented, and the euro sign
    char options = '0';                            // '1' or 'X' for 212-byte comments
    std::vector<XyCurve> curves;
    std::vector<QByteArray> comments; // up to 25 lines
    std::vector<XyTuning> tunings;
    QByteArray extra; // bytes appended at the very end
    // Graph parameters and filter fields of the parameter record.
    int16_t dateopt = 1, sigy = 4, sigx = 3, lines = 12, cols = 40;
    double anchor = 2.5;
    float extent = 1.25f;
    QByteArray filterfields = "+ X"; // anchor position, shift update, filtered axis
    bool labelled = true;            // comment labels "cat1".."cat25", else blank
    // A weight's point number: its record number in the whole set, as the
    // grid writes it; otherwise its number within its curve.
    bool weightsbyrecord = false;
};

// The layout of a set a generator makes: no filter, date option 0, blank
// comment labels, figures 5 and 5, 25 lines of 80 columns.
XyLayout newsetlayout(const QByteArray& title);

// A set of n curves of p points each; with weights, every point has one.
XyLayout makelayout(int n, int p, bool weights = false, bool extended = false, int tunings = 0);

// Little-endian field writers.
void putle16(QByteArray& b, int16_t v);
void putle32(QByteArray& b, int32_t v);
void putlef32(QByteArray& b, float v);
void putlef64(QByteArray& b, double v);
void puttext(QByteArray& b, const QByteArray& s, int width); // cut or blank-padded

QByteArray paramrecord(const XyLayout& s);
QByteArray curverecord(const XyCurve& c);
QByteArray commentrecord(const QByteArray& line, const QByteArray& label, bool extended);
QByteArray tuningrecord(const XyTuning& t);
QByteArray pointrecord(double x, double y, int16_t curve, int32_t point);
QByteArray weightrecord(int32_t point, int16_t curve, float x, float w);

// The whole .xy file.
QByteArray buildxy(const XyLayout& s);

// Writes bytes to dir/name and returns the path.
QString writefile(const QString& dir, const QString& name, const QByteArray& bytes);
QByteArray readbytes(const QString& path);

} // namespace testsupport
