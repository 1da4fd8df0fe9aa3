#pragma once
// The deseasonalisation command ("deseason", module "statistic3").
#include <QString>
#include <functional>
#include <vector>

namespace deseason {

// Takes a quarterly, monthly or weekly series from a .tms set, a curve of a
// data set, the grid's set or the keyboard; decomposes it, reports it in the
// viewer, draws and tests its trend and makes forecasts.
void deseason();

// The save dialog of the statistics modules ("statistic1" .lin,
// "statistic3" .tms): sets curfile and its names, or saveretry / the abort
// switch when no name was chosen.
void statsaveas();
// Its "O" (no name, go on) is state().saveretry.

// The modal showing of the viewer with the report; tests install a scripted one.
std::function<void()>& showviewerhook();

// The bytes of a .tms file and of the one-curve standard set made from
// typed values (13 + 8 N and 2223 + 30 N bytes).
QByteArray tmsbytes(const QString& letter, const std::vector<double>& values);
QByteArray stdsetbytes(const QString& title, const QString& curvename, const std::vector<double>& values);

} // namespace deseason
