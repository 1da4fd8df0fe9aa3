#pragma once
// Globals of the spreadsheet link: the conversation layer's handles and
// names, the link client's choices and the link command's state.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace extdata {

struct State {
    // Conversation layer (DDEMLAPI), 0 = none.
    uint32_t ddeinst = 0;
    uint32_t hszservice = 0;
    uint32_t hsztopic = 0;
    uint32_t hszitem = 0;
    uint32_t ddeconv = 0;
    // The layer's copies of the link's names (the client's ddeservice,
    // ddetopic, ddeitem) and the transaction kind (the client's ddekind).
    QString ddemlservice;
    QString ddemltopic;
    QString ddemlitem;
    QString ddemlkind = QStringLiteral("Request");
    int16_t ddetimeout = 2000; // milliseconds per transaction
    QString linktext;          // text box Texte1 of the link window: the last cell received
    // Link command: the application's service word (the client's ddeapp),
    // the topic file (ddedoc), a declined check of a started application
    // (ddenocheck) and what the link window is choosing (ddechoice).
    QString ddeservice;
    QString linkfile;
    QString srcdeclined;
    QString linkfolderkind;
    QString linkappdir; // folder of the application's executable (ddeexefolder)
    // Milliseconds the program waits for a started application before it
    // asks whether it is ready; a test hook.
    int startwaitms = 0;

    // Link command and its window.
    std::array<QString, 11> linkapplist; // application labels (linkapps)
    QString linkappname;
    int16_t linkappidx = -1;
    QString ddewintitle;
    QString linkfilepath, linkfiledir, linkdir, linkfilename;
    int16_t linkdatadrive = 0;
    int16_t fileindex = -1;
    QString curdir9, curfile9; // folder shown and file picked in the link window
    QString filepattern;       // the window's file-list pattern
    QString dlgfilter;         // the file dialog's filter list
    int16_t dlgfilterindex = 1;
    int32_t statuscolour = 0; // status box (Texte3) and its label (Etiquette1)
    QString statustext, statuslabel;
    bool statusunderline = false;
    int16_t linkruns = 0; // never reset while the program runs
    QString timeoutflag, badnumflag;
    int32_t timeoutcount = 0;
    int16_t linkrowsdone = 0;
    QString linkdimsdone = QStringLiteral("n");
    int16_t linkoldcurves = 0;
    std::vector<int32_t> linkoldpts; // 1..linkoldcurves
    int32_t linkoldtotal = 0;
    QString linksheet;
    int16_t linkfirstrow = 0, linklastrow = 0;
    QString destexisting; // "o" existing destination, "n" new
    QString destabandon;
    int32_t oldpoints = 0;
    int32_t linkmaxpts = 0;
};

State& state();

} // namespace extdata
