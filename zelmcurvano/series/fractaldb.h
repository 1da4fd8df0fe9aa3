#pragma once
// The fractal image database "dbmdl.bin" of the work folder: the parameters
// of images the user chose to remember, 78-byte records numbered from 1.
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace series {

struct MdlRec {
    QString name; // at most 20 characters
    int16_t number = 0, depth = 0;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, refx = 0, refy = 0;
    int16_t colcount = 0;
    int32_t colsep = 0;
};
constexpr int mdlRecLen = 78;
QByteArray packmdl(const MdlRec& r);
MdlRec unpackmdl(const QByteArray& bytes);
QString dbmdlpath();

void dbmdladd(const QString& name, int16_t depth, double xmin, double xmax, double ymin, double ymax,
              double refx, double refy, int16_t colcount, int32_t colsep);
void dbmdl();
void dbmdlrun();
// The record buffer shared by the routines above.
MdlRec& mdlbuf();

} // namespace series
