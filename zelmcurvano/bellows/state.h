#pragma once
// The bellows state block: fields shared by the bellows calculator, the
// line-to-CAD tool and the bellows drawing for the whole run of the program.
#include "zelmcurvano/bellows/figures.h"
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace bellows {

// One line of a line table.
struct LineRec {
    double x1 = 0, y1 = 0; // first point (for a bellows line, its lens end)
    double x2 = 0, y2 = 0;
    float slope = 0, intercept = 0; // y = slope * x + intercept, unless vertical
    int16_t mainflag = 0;           // 0 secondary, 1 main or both borders, 2 upper, 3 lower border
    double length = 0;
    QString eqtext;  // text of the equation
    QString colour;  // colour name from the lines file, "" for none (the layer name elsewhere)
    QString section; // "top", "side", "overl-side", "overl" or ""
};

// One link point of a link-point file (linkrec).
struct LinkRec {
    float pcta = 0, pctb = 0; // fractions along lines a and b
    QString attr;             // 15 characters, space-padded
    int16_t linea = 0, lineb = 0;
    int16_t runidx = 0; // place in its run of links on one pair of lines, 0 first
};

struct State {
    // --- lines ---------------------------------------------------------------
    std::vector<LineRec> linetab;     // records 1..n; record 0 stays empty
    std::vector<QString> colournames; // distinct colour names, entries from 1 (also layernames)
    int16_t nbmainlines = 0;          // also mainlinecount
    int16_t nbseclines = 0;
    std::vector<QString> lineeqtext; // equation text of each line, 1..n (eqtext)
    std::vector<int16_t>
        borderkind; // border tag of line i: 0 none, 1 bord, 2 bord sup, 3 bord inf (bordcode)
    std::vector<QString> entrylabels; // label of each typed line (handlines)

    // --- line sources and their parsers ------------------------------------
    std::array<QString, 3> srcfiles; // 1 lines file, 2 link-point file chosen last
    int16_t bordermode = 0;          // 1 border tags given, 2 none (bordmode)
    int16_t nbbordertags = 0;        // records read with a border tag (bordcount)
    int16_t colourflag = 0;          // 1 once a colour name was met
    QString linesource;              // "adoc", "dxf" or "n/a" (srcmode)
    int16_t recordsread = 0;         // 0 before the first record of a lines file (readflag)
    QString curcolour;               // colour given by the last "$$" record
    double curx1 = 0, cury1 = 0, curx2 = 0, cury2 = 0, curz = 0;
    // kept by the lines-file parser from one record to the next
    int16_t nrec = 0, nbeyond = 0, naccepted = 0, curcode = 0, curgroup = 0, nbcolours = 0;
    // Colour groups of a lines file: the bellows' own, never the open data
    // set's curve census. Entries 0..nbgroups; points 1..1000 and beyond.
    int16_t nbgroups = 0;
    std::vector<int16_t> groupcodes;
    std::vector<QString> groupnames;
    std::vector<int32_t> grouppts; // points of group g (nbptscourbe in the parser)
    std::vector<std::vector<float>> groupx, groupy;
    // G-code moves, points 1.. (gcodexy1 / gcodexy2); gcodecount is their count.
    std::vector<float> gcodex, gcodey;
    int32_t gcodecount = 0;

    // --- header values of the last lines and link-point files read ----------
    QString unitword;
    QString linesmodel = QStringLiteral("develop");
    QString linestype;
    float diagvalue = 0;
    QString linesshape;
    QString cameraname =
        QStringLiteral("unknown"); // the lines file's camera (linescamera), not the calculator's
    QString interribtext = QStringLiteral("1.5");
    float interrib = 1.5f; // the pct file's inter-rib (pctinterrib), not the calculator's rib gap
    QString pctmodel;
    QString pcttype;
    QString pctshape;

    // --- links ---------------------------------------------------------------
    std::vector<QString> linktext;               // link records as read, 1..m (at most 1000)
    std::vector<LinkRec> linkrecs;               // 1..m (linktab in the CAD generator)
    std::vector<LineRec> linklines;              // link line of link i (linktab in the bellows drawing)
    std::vector<LineRec> diaglines1, diaglines2; // rib-closing segments (linktab2, linktab3)
    std::vector<LineRec> border1tab, border2tab, mediantab; // edgetab1..3
    std::array<float, 3> condvalues{};                      // condvalue 1..2
    std::array<int16_t, 3> condops{};                       // condop 1..2
    int16_t ribshaped = 0; // 1 when the last calculation chose shaped ribs (ribshapeflag)

    // --- the calculator's figures of the pattern being built ------------------
    Figures figs;
    QString cameradesc;                            // the calculator's camera description (cameraname)
    QString shapeword = QStringLiteral("cut-off"); // "cut-off" or "shaped"
    std::array<float, 37> topfolds{}, sidefolds{}; // fold widths, entries 1..35
    QString linesfolder;                           // start folder of the bellows outputs (drawdir)

    // --- the lines file being written by a model's two generators ---------------
    int16_t linesfileno = 0;                   // fnout
    QString linesfilepath;                     // the chosen path (outfile)
    QString linesworkpath;                     // the work file written until the frames generator closes it
    QString linesdefname;                      // the proposed name (outname)
    std::vector<QString> lineheads, linepairs; // entry texts of the last outline, 1..n

    // --- link-point records and their layers ---------------------------------
    QString lastattr;                    // attribute of the last tagged link record
    int16_t nbattr = 0;                  // attribute changes counted since the file's start
    QString linkbody;                    // the last link record without its tag
    std::array<QString, 102> linkattrs;  // k-th attribute change in slot k, 1..100
    std::array<QString, 102> layernames; // name of link layer k; slot 101 for the 100th attribute
    QString linklayermode;               // "atr", "%" or anything else (layermode)
    // kept by the bellows drawing from one link to the next
    QString curpair, prevpair;
    int16_t pairrun = 0;
    int16_t opnrb = 0, anorb = 0, clsrb = 0; // ribs closed on no side, one side, both sides

    // --- CAD scripts -------------------------------------------------------------
    int16_t scriptno = 0; // the object-dialect script (fnout of the CAD tools)
    int16_t v3no = 0;     // the version-3 script (fnqs)
    std::vector<QString> qshdrlines, qscodelines;
    // Prepared statements, by line (0..n), by link and layer, by link and diagonal.
    std::vector<QString> lineobjvec, lineobjline, lineobjadd, linev3;
    std::vector<QString> b1objvec, b1objline, b1objadd, b1v3;
    std::vector<QString> b2objvec, b2objline, b2objadd, b2v3;
    std::vector<QString> medobjvec, medobjline, medobjadd, medv3;
    std::vector<std::vector<QString>> lkobjvec, lkobjline, lkobjadd, lkv3;
    std::vector<std::vector<QString>> dgobjvec, dgobjline, dgobjadd, dgv3;
    // True while the bellows drawing runs the point-pair steps (progcad).
    bool drawingrun = false;
};

State& state();

} // namespace bellows
