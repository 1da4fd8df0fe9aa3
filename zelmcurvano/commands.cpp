/*
 * Binds each command word to the routine it runs and hands the whole set to the command loop. The
 * table is built once, on the first call of commandtable, and installcommands passes it on. Each
 * routine is wrapped to take the path that the loop supplies, though only progentry and proggrille
 * use it. Values that may change while the program runs, such as the language or the main window,
 * are read inside the wrappers when the command runs, not when the table is built.
 */
#include "zelmcurvano/commands.h"

#include "zelmcurvano/acquisition/datecalc.h"
#include "zelmcurvano/acquisition/filters.h"
#include "zelmcurvano/acquisition/wizard.h"
#include "zelmcurvano/bellows/progcad.h"
#include "zelmcurvano/bellows/progplesk.h"
#include "zelmcurvano/core/dorvik.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/lockfile.h"
#include "zelmcurvano/core/regroup.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/deseason/command.h"
#include "zelmcurvano/extdata/LINKZ.h"
#include "zelmcurvano/extdata/progimport.h"
#include "zelmcurvano/grid/GRILLZ.h"
#include "zelmcurvano/linrel/command.h"
#include "zelmcurvano/listedit/LISTZ.h"
#include "zelmcurvano/listedit/editors.h"
#include "zelmcurvano/maintenance/AJOUTZ.h"
#include "zelmcurvano/maintenance/FUSIONZ.h"
#include "zelmcurvano/maintenance/RETREAT.h"
#include "zelmcurvano/maintenance/checker.h"
#include "zelmcurvano/maintenance/deletion.h"
#include "zelmcurvano/mainwin/aboutwin.h"
#include "zelmcurvano/mainwin/choicecommands.h"
#include "zelmcurvano/mainwin/resolution.h"
#include "zelmcurvano/messages/toolbar.h"
#include "zelmcurvano/output/devreports.h"
#include "zelmcurvano/output/preview.h"
#include "zelmcurvano/regclass/run.h"
#include "zelmcurvano/regression/command.h"
#include "zelmcurvano/series/SUITSZ.h"
#include "zelmcurvano/series/equation.h"
#include "zelmcurvano/series/fractal.h"
#include "zelmcurvano/series/fractaldb.h"
#include "zelmcurvano/webservice/market.h"
#include "zelmcurvano/webservice/progsoap.h"

namespace zelm {

namespace {

// Most routines take nothing: the loop's path is for the few that open one.
mainwin::CommandFn plain(void (*routine)()) {
    // The function pointer is captured by value, so the wrapper stays valid after this call
    // returns. Only a routine of type void() fits: one with parameters, even defaulted ones, has a
    // different type and needs its own lambda in the table.
    return [routine](const QString&) { routine(); };
}

// Each row gives the word, the module folder and the callable. Words are matched exactly, case and
// blanks included, so "Regression" does not find "regression". QString reads these literals as
// UTF-8, which means the source must stay in that encoding for words such as "détection" to match.
// A word may appear only once, and progend stays last, as the tests check. They also expect 50
// rows and an existing folder for each module, so adding or removing a row means changing the
// numbers there.
std::vector<mainwin::CommandRow> maketable() {
    // clang-format off
    return {
        {"àpropos",             "mainwin",     plain(&mainwin::showabout)},
        // Both settings commands work in the plot options window.
        {"resolution",          "mainwin",     plain(&mainwin::presolution)},
        {"reglage",             "mainwin",     plain(&mainwin::reglage)},
        {"monaperçu",           "output",      plain(&output::apersu)},
        {"assist",              "dorvik6",     [](const QString&) {
             // The language is read at the moment the command runs. Reading it outside the lambda
             // would fix the value it had when the table was first built.
             core::dorvik().assistance(messages::ascval(core::state().lang), 0); }},
        {"progopen",            "mainwin",     plain(&mainwin::progopen)},
        {"programme",           "listedit",    plain(&listedit::modifmain)},
        {"progajout",           "maintenance", [](const QString&) { maintenance::progajout(QString()); }},
        {"progsoap",            "webservice",  plain(&webservice::callfig)},
        {"progrealtime",        "webservice",  plain(&webservice::callrealtime)},
        {"progcurrencies",      "webservice",  plain(&webservice::callcurrencies)},
        {"test",                "acquisition", plain(&acquisition::datecalc)},
        {"dispmod_screen",      "output",      plain(&output::dispmod_screen)},
        {"dispmod_printer",     "output",      plain(&output::dispmod_printer)},
        {"dispscr_other",       "output",      plain(&output::dispscr_other)},
        {"dispptr_other",       "output",      plain(&output::dispptr_other)},
        {"détection",           "maintenance", plain(&maintenance::detectionmodule)},
        {"progequa",            "series",      plain(&series::progequa)},
        {"progcad",             "bellows",     plain(&bellows::progcad)},
        {"tracbellows",         "bellows",     plain(&bellows::tracbellows)},
        {"progplesk",           "bellows",     plain(&bellows::progplesk)},
        {"fusion",              "maintenance", plain(&maintenance::fusion)},
        {"progimport",          "extdata",     plain(&extdata::progimport)},
        {"proglink",            "extdata",     plain(&extdata::proglink)},
        {"progintero",          "listedit",    plain(&listedit::interomain)},
        {"symxy",               "maintenance", plain(&maintenance::symxy)},
        {"suppression",         "maintenance", plain(&maintenance::suppression)},
        {"progentry",           "acquisition", [](const QString& path) { acquisition::progentry(path); }},
        {"proggrille",          "grid",        [](const QString& path) { grid::proggrille(path); }},
        {"regression",          "regression",  plain(&regression::regression)},
        {"regclass",            "regclass",    plain(&regclass::regclassplus)},
        {"critere",             "linrel",      plain(&linrel::linrelat)},
        {"deseason",            "deseason",    plain(&deseason::deseason)},
        {"filter",              "acquisition", plain(&acquisition::filterdialog)},
        {"paramfile",           "listedit",    plain(&listedit::paramlisting)},
        {"traitement-mono",     "maintenance", plain(&maintenance::traitementmono)},
        {"traitement-multi",    "maintenance", plain(&maintenance::traitementmulti)},
        {"pictur",              "mainwin",     plain(&mainwin::pictur)},
        {"proggame",            "series",      plain(&series::proggame)},
        {"fractales",           "series",      plain(&series::fractales)},
        {"sauvegarder",         "core",        plain(&core::sauve)},
        {"suites logistic 1",   "series",      plain(&series::logisticchoice)},
        {"suites logistic 2",   "series",      plain(&series::progsuit4)},
        {"suites complex jo",   "series",      plain(&series::progsuit1)},
        {"suites bernouilli",   "series",      plain(&series::progsuitberno)},
        {"suites complex ju",   "series",      [](const QString&) {
             // The bounds are set anew on each run, so the routine always starts from -1.75 to
             // 1.75 in both pairs, a span of 3.5, whatever an earlier run used.
             double x1 = -1.75, x2 = 1.75, y1 = -1.75, y2 = 1.75;
             series::progsuit5(x1, x2, y1, y2, 0); }},
        {"suites chrono param", "series",      plain(&series::progsuit3)},
        {"dbmdl",               "series",      plain(&series::dbmdl)},
        {"unlock",              "core",        plain(&core::unlock)},
        {"progend",             "core",        [](const QString&) {
             // The hook is tested first because calling an empty std::function would throw. The
             // first pair of parentheses fetches the hook and the second calls it to get the
             // window; with no hook set, quitall receives a null pointer. The test happens at
             // quitting time, so a hook set after the table was installed is still found.
             core::quitall(core::mainwindowhook() ? core::mainwindowhook()() : nullptr); }},
    };
    // clang-format on
}

} // namespace

// The reference stays valid until the program ends, and the rows are const, so a caller can read
// them but not swap a routine here. Replacing one is done through mainwin::setcommand on the
// installed rows.
const std::vector<mainwin::CommandRow>& commandtable() {
    // A local static is initialised on first use and only once, even if several threads arrive
    // together, so later calls cost no rebuilding.
    static const std::vector<mainwin::CommandRow> table = maketable();
    return table;
}

void installcommands() {
    // Sets the complete table rather than adding to it: a routine replaced earlier for one word
    // gives way to the one listed here.
    mainwin::setcommands(commandtable());
}

} // namespace zelm
