#pragma once
// Shared globals of the main window, its start-up and command loop and its
// commands. The values other folders read stay in core::state().

#include <QString>
#include <cstdint>

namespace mainwin {

struct State {
    // --- start-up and command loop -----------------------------------------
    QString picdir; // the Windows folder stand-in, with its closing "/"
    int16_t lockmode = 3;
    int32_t ddemode = 0; // 1: spreadsheet links through the conversation layer
    QString osinfo;      // the operating system's name and version
    QString cmdflag1;    // per-command value the loop resets
    QString plotoption = QStringLiteral("*");
    float fontdefsize = 0; // size of the default plot font

    // --- main window -------------------------------------------------------
    int16_t edittoolson = -1; // state last given to the editing tools (True enabled)
    QString othergraph;       // "o" when the graph shown is not the current graph
};

State& state();

} // namespace mainwin
