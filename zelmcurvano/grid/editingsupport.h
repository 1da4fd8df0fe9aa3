#pragma once
// Small helpers shared by the grid's editing files: messages, numbers typed
// in the grid, and the records read and written through their buffers.
#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/xyformat.h"

#include <QString>
#include <cstdint>

namespace grid::edit {

using core::msg;
// A number as typed (either decimal separator).
double numof(const QString& t);
void sync();
// The test hook of editfaulthook() for one write step.
void fault(const char* step);
// Clears an abort left by an earlier click of the live window.
void freshaction();
// abortflag "O" and the command counted.
void abandon();
// Message 591 with the error's text.
void failed(const rt::Error& e);
// The per-curve tables sized for nbcourbes, keeping their contents.
void sizetables();
core::CurveRec readcurve(int16_t k);
void writecurve(int16_t k, const core::CurveRec& r); // marks file 2
core::ParamRec readparam();
void writeparam(const core::ParamRec& p); // marks file 3
core::WeightRec readweight(int32_t r);
void writeweight(int32_t r, const core::WeightRec& w); // marks file 7
// The grid's weight lookup starts again from each curve's first record.
void lookupreset();
void ensureweightsopen();
// Records in the weights file (live and stale).
int32_t weightrecords();

} // namespace grid::edit
