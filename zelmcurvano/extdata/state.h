#pragma once
// Globals of the spreadsheet link (the conversation layer's handles and
// names, the link client's choices and the link command's state) and of the
// import: the variables through which the import's procedures hand it over.
#include "zelmcurvano/extdata/search.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace extdata {

class Connection;
class Recordset;
class multifind;

// Curves of an import are 1..15; every per-curve table has 0..15.
inline constexpr int importCurves = 15;
// Points of an import are kept in pages of this many.
inline constexpr int32_t importPage = 32766;

// The values read from the source, ptnew (k, offset, page, curve): k = 1 x,
// k = 2 y. Held in double precision: single precision rounds date-times to
// 1/256 day and integers past 2^24. The data addition's single-precision
// values (its importvals) fit unchanged.
class ImportValues {
  public:
    ImportValues() = default;
    ImportValues(const ImportValues& o) { *this = o; }
    ImportValues(ImportValues&& o) noexcept { *this = std::move(o); }
    ImportValues& operator=(const ImportValues& o);
    ImportValues& operator=(ImportValues&& o) noexcept {
        values_ = std::move(o.values_);
        size_ = std::exchange(o.size_, 0);
        perpage_ = std::exchange(o.perpage_, -1);
        pages_ = std::exchange(o.pages_, int16_t(-1));
        curves_ = std::exchange(o.curves_, int16_t(-1));
        return *this;
    }
    // Re-created all 0 for offsets 0..perpage, pages 0..pages, curves 0..curves.
    void make(int32_t perpage, int16_t pages, int16_t curves);
    // Error 9 (subscript out of range) outside what make created.
    // Inline: the reading and the transfer take every point through it.
    double& at(int16_t k, int32_t offset, int16_t page, int16_t curve) {
        if (k < 0 || k > 2 || offset < 0 || offset > perpage_ || page < 0 || page > pages_ || curve < 0 ||
            curve > curves_)
            outside();
        const size_t i =
            ((size_t(curve) * size_t(pages_ + 1) + size_t(page)) * size_t(perpage_ + 1) + size_t(offset)) * 3;
        return values_[i + size_t(k)];
    }
    bool empty() const { return size_ == 0; }

  private:
    [[noreturn]] static void outside(); // error 9
    struct Free {
        Free() noexcept : mapped(0) {}
        explicit Free(size_t bytes) noexcept : mapped(bytes) {}
        size_t mapped; // bytes mapped, 0 for the heap
        void operator()(double* p) const;
    };
    // A large array is mapped fresh, so its zeros cost nothing until a value
    // goes there, and most of page 0 and curve 0 never gets one (the heap
    // would clear all of it once it reuses freed memory).
    std::unique_ptr<double[], Free> values_;
    size_t size_ = 0;
    int32_t perpage_ = -1;
    int16_t pages_ = -1, curves_ = -1;
};

struct ImportState {
    // The source and its objects.
    int16_t sourcekind = 0; // 1 Access .. 11 delimited text, 12 ODBC
    // "ado" while an import through the ADO browser is pending; the command
    // loop will read it through a hook (formerly core dbaccess; impaccess).
    QString accessmode;
    QString tablename; // also imptable
    QString dataarea = QStringLiteral("data1");
    QString xlsversion, xlsheader;
    QString fileroot, xyroot;
    std::shared_ptr<Connection> dbconn;  // also impconn
    std::shared_ptr<Recordset> dbrecset; // also imprs
    std::shared_ptr<multifind> dbfinder; // also finder
    QString dbextprops;                  // the connect text after ";Extended Properties="
    QString connecttext;                 // the connect text last built (password cleared once open)
    int32_t reccount = 0, reccount0 = 0, reccounter = 0;
    QString datacaption; // caption of the browser's data control: the source file's path

    // Browsing and selection.
    int16_t browsefield = 0; // 0-based field shown (also fieldidx)
    QString curfieldname;
    QString keyfieldname;    // also primkey
    int16_t keyfieldidx = 0; // 0-based position of the key field
    int16_t selcount = 0;
    std::vector<QString> selnames = std::vector<QString>(1);
    int16_t clickcount = 0, selcurve = 0, showcurve = 0;
    QString redoflag, sortflag, navflag, selrestart, critstarted, critstay;
    int16_t critcount = 0;
    QString selectdone;   // also selended
    QString importstatus; // "new" after a refused date form

    // Per-curve tables, 0..15 (element 0 unused).
    std::array<std::array<int16_t, importCurves + 1>, 3> fieldnums{};
    std::array<int32_t, importCurves + 1> beginrec{}, endrec{};
    std::array<int32_t, importCurves + 1> curvepoints{};
    std::array<QString, importCurves + 1> curvecrit, curvewhere, curvecritlabel;

    // Values handed to the transfer; nbcourbes and ptsperpage are the core's,
    // nbpages the data's (acquisition); ptday, ptmonth, ptyear are the
    // acquisition's date arrays; datefmt is core dateorder and baddateoff
    // the data addition's baddateoffset.
    ImportValues ptnew;
    int16_t curpage = 1; // page of the current point (core curcourbe, curoffset)

    // The typed terms of each curve's criterion, beside its condition text
    // curvewhere: the end of selection searches with these.
    std::array<Criterion, importCurves + 1> curveterms{};
    QString baddatequiet; // "o": the refused-date message is switched off
    // The x texts of each curve's points, in reading order, when its x field
    // holds text (dates typed as text are parsed from these); else empty.
    std::array<std::vector<QString>, importCurves + 1> xtexts{};
    QString shiftupdate;                    // "O" once an import asked for a shift on x; never cleared
    QString critterm, critterm1, critterm2; // terms as the condition shows them
};

// Resets what belongs to one import, as a fresh run of the import command
// does; the source's objects and the hand-over flags are kept.
void resetimport();

// What the opening of an ODBC source adds to the import state, and what the
// ADO browser window (window 10) shows: its three pictures as text lines,
// its answer box and its data control Adodc1.
struct OdbcImport {
    QString dsnname; // the data source name as typed (impdsn)
    // "o" once dbconn, dbrecset and the Access table list are open
    // (connopen, rsopen, dbopen); the browser's closing reads them.
    QString dbconnopen, dbrecsetopen, daodbopen;
    std::shared_ptr<Connection> daodb; // the .mdb opened only for its table list

    // Window 10: Image1 (target 101) questions, Image2 (102) counts,
    // Image3 (103) the current field; Texte1 the answer box.
    QStringList image1, image2, image3;
    QString texte1;
    bool texte1enabled = true;
    bool answering = true; // ok and cancel on: off while a request is waited for
    // Adodc1: connection text, record source (the table), command type
    // (2 table, 8 text), its own connection and recordset, its caption.
    QString adodcconnect, adodcsource, adodccaption;
    int16_t adodctype = 2;
    std::shared_ptr<Connection> adodcconn;
    std::shared_ptr<Recordset> adodcrs;
    bool adodcnavigate = true; // off while the sort dialogue runs
    // The action buttons, in the order the handlers switch them:
    // sélectionner, précédent, suivant, critère, cléprim, classement, finselect.
    std::array<bool, 7> buttons{true, true, true, true, true, true, true};
    std::array<QString, 16> sortfields; // per curve, the sort field's name
    QString queryprefix;                // the select part of the browsing query
    int32_t imprecords = 0;             // records of the opened table, 0 none
    // "o" once the transfer has written the set, "O" when the browser asks
    // to end without it (the program's rescaleflag).
    QString rescaleflag;
    QString selmade;         // "o" once a field was taken as x or y, or a curve restarted
    int32_t maxcurvepts = 0; // the longest curve read (kept from earlier work, as sized)
};

// What the layer keeps beside the import state (extdata::state().import,
// which holds sourcekind, tablename, dbconn, dbrecset, dbfinder and the rest).
struct AccessState {
    // The browser's data control: its connection text (the Paradox password
    // masked once the table is open), its record source, and the browser
    // window's text box Texte1.
    QString adodcconnect;
    QString adodcsource;
    QString browsertext;
    // Where a file source lives (dbopenconn's folder and file name).
    QString sourcefolder;
    QString sourcefile;
};
// What a record move leaves in Texte1, kept as its parts while a display
// hold is on: the field's name and value and the record number, read at the
// move; the text (the costly part: the number in the locale's form and the
// label) is put together once, when the hold ends.
struct HeldText {
    enum class Kind { none, empty, eof, field } kind = Kind::none;
    QString name;
    QVariant value; // as the record holds it, read as dbfieldvalue reads it when shown
    int32_t counter = 0;
    // Under a hold the value is taken when shown, from the record the move
    // left (rows do not change once read): a bulk read copies no value.
    std::shared_ptr<const Recordset> from;
    int32_t row = -1;
    int field = -1;
};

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
    bool destwritten = false; // the transfer has written into the destination
    bool destunsaved = false; // the existing destination held unsaved work before the link
    int32_t oldpoints = 0;
    int32_t linkmaxpts = 0;

    ImportState import;
    OdbcImport odbc;

    // What the database browser window (window 4) shows; its Qt form mirrors it.
    struct BrowserView {
        bool selectionner = true, precedent = true, suivant = true, cleprim = true, critere = true,
             classement = true, finselect = true;
        bool texte1 = true;    // the answer box enabled
        bool answering = true; // ok and cancel on: off while a request is waited for
        bool masked = false;   // the answer box hides what is typed (a password)
        bool adodcvisible = false, adodcenabled = true;
        int adodcleft = 30, adodctop = 3920, adodcwidth = 3975, adodcheight = 735; // twips
        bool visible = false;
        QString caption;
        bool loaded = false;   // the window's loaded mark
        int16_t adodcmode = 0; // the data control's one configuration property
        // The lines printed on targets 41, 42 and 43 since each was cleared.
        std::array<QStringList, 3> areas;
    } f4;

    // --- what the data-access layer keeps beside the import state -------------
    AccessState dataaccess;
    // The browser's display hold: the holds open, and what the last record
    // move left in Texte1 while one is.
    int displayholds = 0;
    HeldText heldtext;
    // The print row of each picture of the ODBC import window: the line the
    // next print writes on (index 0 for an unknown picture).
    std::array<int, 4> printrows{};
    // Whether the last DDE request was answered with a refusal (not a time-out).
    bool ddelastrefused = false;
};

State& state();

} // namespace extdata
