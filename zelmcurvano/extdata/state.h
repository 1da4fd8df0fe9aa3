#pragma once
// Globals of the spreadsheet link: the conversation layer's handles and
// names, the link client's choices and the link command's state.
#include <QString>
#include <cstdint>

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
};

State& state();

} // namespace extdata
