#pragma once
// What the end of a graph, the background pictures and the preview call in
// the subsystems built on top of the output layer (layouts, curves, graph
// window, plot options, acquisition wizard). Those subsystems install their
// routines here; until then each hook does nothing.
#include <QString>
#include <cstdint>
#include <functional>

namespace output {

struct PlotHooks {
    // The redraw dispatcher of the layouts for a graph.
    std::function<void(int16_t graph)> redraw;
    // The acquisition wizard's set-up of new parameters.
    std::function<void(const QString& text)> progentry;
    // The curve drawing's wait window closed with the point count.
    std::function<void()> waitclose;
    // Surface or polar polygon of a graph (flag 0 screen, 1 printer side).
    std::function<void(int16_t graph, int16_t flag)> surfpoly;
    // Grid points, legends and comment lines of a graph.
    std::function<void(int16_t graph)> pointgridp, lastlin, comlines;
    // The printer-side background colour.
    std::function<void(int16_t flag)> fondcolp;
    // The layouts' per-graph copy of the ranges and of the displayed curves.
    std::function<void(int16_t graph)> storeranges;
    // The graph window's read-out: its tick counter reset, its timer started
    // (true) or stopped (false).
    std::function<void()> resetreadout;
    std::function<void(int16_t graph, bool on)> readouttimer;
    // The start of a viewing, in both its branches: the graph window notes
    // the curve drawn last.
    std::function<void()> viewbegin;
    // Copies the zoom's saved scales into the current graph's slots.
    std::function<void()> savezoomscales;
    // Sets the working x-scale ratio of the layouts to 0.
    std::function<void()> clearxratio;
};
PlotHooks& plothooks();

} // namespace output
