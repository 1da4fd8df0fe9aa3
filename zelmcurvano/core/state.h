#pragma once
// Shared globals of the application core. Each group belongs to the
// routines named in its comment; add members only to your own group.
#include "zelmcurvano/core/xyformat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

namespace core {

struct State {
    // --- run bookkeeping: switches, command word, counts -------------------
    QString stopflag;     // "o": the program is ending (switch 0)
    QString abortflag;    // "O": the command was abandoned (switch 1)
    QString promptclosed; // "O": the input prompt was closed by its window box (switch 3)
    QString fileerrflag;  // "O": a file could not be opened (switch 4)
    QString chainflag;    // "o": run the same command word again at once
    QString cmdword;      // the command word the main window stored
    int32_t cmdcount = 0; // ended commands
    QString callctx;      // "grille": started from the grid; "liaison": back from the link (callerctx)
    QString modid;        // the running module's identifier ("entry", "statistic1", ...)

    // --- language ---------------------------------------------------------
    QString lang = QStringLiteral("F"); // "F" French, "A" English, "U" American English

    // --- central message box (showmsg) --------------------------------------
    QString prodcaption;               // the product caption, written at every box
    std::array<int16_t, 4> boxstyle{}; // the last style record: button set, icon, default, fourth code
    int16_t complang = 70;             // language letter code of the last box

    // --- error reporting ---------------------------------------------------
    QString procname, subprocname, leafprocname, errwhere; // procname is also called progcode
    bool debugswitch = false; // the build's debug switch: location texts in error reports

    // --- settings, folders and work files -----------------------------------
    std::array<int16_t, 256> rdbuf{}; // codestr filled by the library's readkey
    std::array<int16_t, 256> wrbuf{}; // codestr filled by strtobuf (codebuf elsewhere)
    QString sysdir;                   // the system folder stand-in (the library folder), closing "/"
    QString userfolder;               // the user folder, with its closing "/"
    QString docsdir;                  // the user's documents folder, no closing "/"
    QString tempdir;                  // the work folder (private, per user)
    QString unpaireddir;              // tempdir + "/unpaired", once maketemp (1) made it
    int16_t ctempok = 0;              // -1 once the "c:\temp" stand-in was found writable
    int16_t netanswer = 0;            // getdir's network question: 0 not asked, 6 yes, 7 no
    QString netfolder;                // the folder the network question was last answered yes for
    QString getdirlast;               // getdir's last result
    QString filedlginitdir;           // initial folder of the shared file dialog, set by getdir
    // Work files by key 0..14: row 1 file number (15 + key), row 2 opened
    // mark, row 3 write failures reported (wkfiletab, workfiles elsewhere).
    std::array<std::array<int16_t, 15>, 4> worktable = [] {
        std::array<std::array<int16_t, 15>, 4> t{};
        for (int k = 0; k < 15; ++k) t[1][k] = static_cast<int16_t>(15 + k);
        return t;
    }();
    std::array<QString, 15> worknames; // path of each work file once opened
    int16_t img1open = 0;              // work file 1 is open (graph window trace)
    int16_t img2open = 0;              // work file 5 is open (curve rendering trace)
    QString fabafile;                  // path of work file 2
    QString dbgmdlno;                  // number in the name of work file 3 (set by the series modules)

    // --- data set ------------------------------------------------------------
    // Paths. curfolder is the base path B (the path less its extension), not a folder.
    QString curfolder, curfilename, titlefile, chosenpath;    // curfile: below
    QString curfile2, curfile3, curfile4, curfile5, curfile6; // workdir + "/2", "/3", "/4", "/5", "/7"
    QString tuningfile;                                       // B + "5" for the tuning save
    // This instance's private folder beside the set (its companions and the
    // working copy of the point area live there), and the working copy once
    // the first point was written; see workcopy.h.
    QString workdir, workcopy;
    QString setname;      // set name for the safety copy
    QString opennamepart; // file name part of curfile when the set was opened
    QString lastsetpath;  // the data set last opened or chosen, kept when curfile is emptied
    QString fallbackmode; // "dro": companions live in the fallback folder
    QString fallbackfolder;
    QString openresult;  // "o" opened, "n" refused, empty while opening
    QString setkind;     // "deseas" (.tms), "linrelat" (.lin); also called filekind
    QString regroupoff;  // "o": the user refused read-only work, regrouping does nothing
    QString checkcaller; // "openregroup" while the open runs checkxyfile
    QString gridempty, newfilehasdata;
    QString emptyset; // "n" the grid kept a set without points, "o" delete it at the end; also deleteanswer
    // Lock file and shared use.
    QString lockname;
    QString lockdeclined;     // "o": the user declined to share the set
    int16_t lockswitch = 1;   // 0 once the user accepted read-only work
    int16_t lockthisfile = 1; // lockswitch, unless the data file is read-only
    // Census of the open set; per-curve tables are indexed 1..nbcourbes (element 0 unused).
    int16_t nbcourbes = 0;
    std::vector<int32_t> curveptsxy, curvewts, curvewt1;
    std::vector<int32_t> curvepts; // points per curve as the save found them; also curvepoints, nbpoints
    int32_t nbcoord = 0;
    int32_t nbweights = 0; // also weightcount
    int32_t staleweights = 0;
    int32_t nbptrecs = 0; // also nbpointrecs, filerecs
    int16_t nbtunings = 0;
    QString weighted;    // "O" when the set has weight records; also weightspresent
    QString extcomments; // "1" with 212-byte comments; also extcomflag
    int16_t commentreclen = 82;
    int16_t commentlen = 82; // comment record length before opening file 4 (5300/2050 after the open)
    // Record buffers.
    ParamRec parambuf;
    CurveRec curvebuf;
    PointRec pointbuf;
    WeightRec weightbuf;
    CommentRec commentbuf;
    CommentRecX commentbufx;
    TuningRec tuningbuf;
    QByteArray linheadbuf, linvaluebuf, tmsheadbuf, tmsvaluebuf, resultbuf; // decoded by their owners
    std::array<QString, 6> sectionmarks;                                    // 1..5: "A1".."E5"
    // File table.
    std::array<int16_t, 31> fileslots{}; // open marks by file number 0..30
    std::array<bool, 16> modtable{};     // modified marks by file number 0..15; also modiftab
    int16_t datamodified = 0;
    int16_t sharemode = -1;   // 1 once the user accepted read-only work
    int16_t readonlyfile = 0; // 1 when the data file is read-only
    QString silentfileerr = QStringLiteral("0");
    // Screen tunings (the plot-options window sets them).
    int16_t tuningsdone = 0;
    std::array<float, 18> tuningtable{}; // 1-based: elements 8..17 hold the saved values
    QString pageorient = QStringLiteral("**");
    int16_t scrwidth = 1024;  // screen width in pixels, set at start-up
    float graphfontsize = 10; // font size of the current graph
    QString usemodelpic;      // "O": the current picture is the model fractal image
    QString datasource;       // "S": typed in through the wizard (no tunings saved)
    // Merge state read by the regrouping (the merge module sets it).
    QString mergeid, mergecleaned, mergekeep;
    QStringList mergepaths;   // full paths of the merged sets
    int16_t mergecurrent = 0; // 1-based number of the current one
    QString openexisting;     // "n" while the grid creates a new file
    // Safety copy.
    QString backuptitle, backupstate;
    QString dialogbusy; // "o" while a file dialog may be on the screen
    // Stored by the end of the program (set at start-up and by the fractal dialog).
    QString fontname;
    float fontsize = 0;
    QString optcompress, optstdcolors, opt8bit;           // read at start
    QString choicecompress, choicestdcolours, choice8bit; // chosen this run, empty when not
    // read by the catalogue (built messages 903, 947, 964, 965, 970, 1053, 1159;
    // tempdir and sysdir above serve 1053, 1054, 1073, 1096, 1102, 1157)
    QString curfile;                               // path of the open data set
    int16_t lockcount = 0;                         // users recorded in the set's lock file
    int32_t curoffset = 0;                         // offset of the current point within its page
    QString imgext = QStringLiteral("bmc");        // image file extension (settings key 6)
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0; // data ranges of the current graph
    QString removeddir; // direction the plot options removed: "vertical" or "horizontal"
    QString hintcount;  // suggested number of classes of the class regression (also classhintmsg)

    // --- start-up, command loop and language ---------------------------------
    int16_t prnsidemode = 0;   // the build's print-side mode
    int16_t scrshadowmode = 0; // the build's screen-shadow mode
    int16_t slowpc = 0;        // 1 when the display-speed benchmark is slow
    int32_t bgcolor = 0;
    QString noprndlg;                           // "O" when the printer-dialog component is missing
    int16_t twipsx = 15, twipsy = 15;           // twips per pixel
    float screenw = 0, screenh = 0;             // screen size in pixels (single precision)
    int16_t scrheight = 768;                    // screen height in pixels (scrwidth above)
    QString runstatus;                          // "echec" when a statistics command failed
    QString endplotanswer, emptyfile, cmdflag2; // per-command values the loop resets
    QString datesepchar, dateorder; // date texts: separator found last, order "fr", "us", "ansi" or "autre"
    QString gridromark;             // set when the grid switched itself to read-only
    QString engvariant;             // "A" or "U": the English variant last chosen
    QString pictext;                // extension of the main window's pictures
    QString fontdefname;            // the default plot font
    struct FontRec {
        QString name;
        float size = 0;
        int16_t bold = 0, italic = 0;
    };
    FontRec fontrec1, fontrec2; // the two plot font records
    QString imgextset;          // picture extension read from settings key 6

    // --- main window -------------------------------------------------------
    int16_t graphshown = 0; // 1 once a graph was shown: enables Print preview
    int16_t graphmark = 0;  // 1 while a drawn graph waits: the console's OK or close sets graphshown
    int32_t optbgcolor = 0; // background colour of the plot options
    int32_t hatchcolor = 0; // hatch background colour; 0 when none was chosen
    // Data-file choosers.
    QString keepset;     // "n/a" kept the set in use, "n" refused (read-only medium)
    QString namerefused; // "O" when the base-name check refused the choice
    QString uidpath;     // chosen identification file (the .soa path is webservice soapath, once soapparfile)
    QString mergename;   // base name of the second set of the merge
    QString graphanomaly; // "o" when topgraph was forced to its maximum
    int16_t curpict = 0;  // graph shown again by "pictur"
    // Colours and fonts.
    std::array<int32_t, 151> colortab{}; // colour numbers of the curves
    std::array<int32_t, 17> basecols{};  // basic curve colours
    std::array<int16_t, 256> palred{}, palgreen{}, palblue{};
    int16_t palcount = 0; // entries in the palette
    // Surface and polar fills; the per-graph tables are indexed by graph 0..16.
    std::array<QString, 17> pgtype;        // first character "S" surface, "P" polar
    std::array<int16_t, 17> pgnbcourbes{}; // displayed curves
    std::array<int16_t, 17> pgfillstyle{};
    std::vector<std::array<int32_t, 17>> pgcurvecolor = std::vector<std::array<int32_t, 17>>(maxCurves + 1);
    int16_t fillstyle = 0; // fill style code of the plot options
    QString fillmode;      // "solid": solid fill
    QString surfopt;       // "o": no closing points on a surface graph
    int16_t curcourbe = 0; // current curve number
    std::vector<int32_t> curvepolypts = std::vector<int32_t>(maxCurves + 1); // own points per curve
    // Shared services.
    int16_t logratioint = 0; // ratio of the logarithm-scale advice, 0 not chosen
    float logratiolow = 0;
    QString filtmode;    // "union" or "intersec"
    int16_t wtcurve = 0; // curve of the last weight lookup
    int32_t wtfound = 0;
    // Picture files of graphs.
    std::array<QString, 17> pgpicfile;
    // The ranges each graph was drawn with (xmin, xmax, ymin, ymax), for its
    // redraw by "pictur"; pgboundskept marks the graphs that have them.
    std::array<std::array<float, 4>, 17> pgbounds{};
    std::array<bool, 17> pgboundskept{};
    QString picsource;
    std::array<int16_t, 2> picsize{}; // width, height
    std::array<int32_t, 4> picrect{}; // left, top, right, bottom
    std::array<int32_t, 17> pghdc{};
    QString nostretch, nopolygon;
    int16_t maxpoints = 32767, maxcurves = 25;
    int32_t ptsperpage = 0;
    // True when ymin / ymax were negative before the semi-logarithmic
    // transform; the scale computation sets them.
    bool yminneg = false, ymaxneg = false;
    // Element 1 = 1 once the date labels checked the date parameters of the
    // open set (owned by the date labels; openregroup clears it).
    std::array<int16_t, 2> datechecked{};

    // --- window registry: graph numbers ----------------------------------------
    int16_t curgraph = 0; // the current graph number, 0..16
    // The highest graph number in use: raised when a graph is completed, it
    // is also the last graph "pictur" offers to show again.
    int16_t topgraph = 0;

    // --- resolution and settings commands ------------------------------------

    // --- filters ---------------------------------------------------------------
    int16_t filterwarn = 0; // 1 once a filter mark or letter of unexpected form was met; finimg clears it
};

State& state();

} // namespace core
