#pragma once
// Shared globals of the main window, its start-up and command loop, the
// data-set choosers, the shared services and the graphs' picture files.
// The values other folders read stay in core::state().

#include <QString>
#include <array>
#include <cstdint>

namespace mainwin {

struct State {
    // --- start-up and command loop -----------------------------------------
    QString picdir; // the Windows folder stand-in, with its closing "/"
    int16_t lockmode = 3;
    int32_t ddemode = 0;  // 1: spreadsheet links through the conversation layer
    QString osinfo;       // the operating system's name and version
    QString mdl0tempflag; // temporary bitmap left by the model-image loader
    QString testedname;   // with mdl0tempflag; also the picture file of a graph for output
    QString cmdflag1;     // per-command value the loop resets
    QString plotoption = QStringLiteral("*");
    float fontdefsize = 0; // size of the default plot font

    // --- main window -------------------------------------------------------
    int16_t edittoolson = -1; // state last given to the editing tools (True enabled)
    // Data-file choosers.
    QString lastplotfile; // the set the acquisition wizard worked on last
    int16_t editmark = 0; // 1 when "ajout" chose its set
    QString othergraph;   // "o" when the graph shown is not the current graph
    // Shared services.
    int16_t f7open = 0;    // 1 while the plot-in-progress window is loaded
    int16_t optsshown = 0; // 1 while the plot options window is shown
    int32_t wtskip = 0;    // of the last weight lookup
    QString bmcfolder;     // start folder of the bmc file choice
    // Picture files of graphs.
    std::array<QString, 17> pgpicfile2;
    std::array<std::array<QString, 4>, 17> pgpictable; // columns 2 option, 3 source
    QString picoption, picfilename, picmarker;
    int16_t picchosen = 0;
    bool picbig = false;
};

State& state();

} // namespace mainwin
