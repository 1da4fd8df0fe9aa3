#pragma once
// Shared globals of the services the folders share: the data-set choosers,
// the small services and the graphs' picture files. The values other
// folders read stay in core::state().

#include <QString>
#include <array>
#include <cstdint>

namespace services {

struct State {
    // Data-file choosers.
    QString lastplotfile; // the set the acquisition wizard worked on last
    int16_t editmark = 0; // 1 when "ajout" chose its set
    // Shared services.
    int16_t f7open = 0;    // 1 while the plot-in-progress window is loaded
    int16_t optsshown = 0; // 1 while the plot options window is shown
    int16_t waitshown = 0; // 1 while the filters' wait window is shown
    int32_t wtskip = 0;    // of the last weight lookup
    QString bmcfolder;     // start folder of the bmc file choice
    // Picture files of graphs.
    QString mdl0tempflag; // temporary bitmap left by the model-image loader
    QString testedname;   // with mdl0tempflag; also the picture file of a graph for output
    std::array<QString, 17> pgpicfile2;
    std::array<std::array<QString, 4>, 17> pgpictable; // columns 2 option, 3 source
    QString picoption, picfilename, picmarker;
    int16_t picchosen = 0;
    bool picbig = false;
};

State& state();

} // namespace services
