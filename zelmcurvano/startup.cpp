/*
 * Connects the program's modules by calling their installers one after another, straight through,
 * with no result checked here. Commands come first, then the windows for console, prompts and
 * dialogs, and last the hooks through which modules reach each other without direct calls.
 */
#include "zelmcurvano/startup.h"

#include "zelmcurvano/acquisition/wizard.h"
#include "zelmcurvano/commands.h"
#include "zelmcurvano/curves/speed.h"
#include "zelmcurvano/extdata/LINKZ.h"
#include "zelmcurvano/extdata/feuille10window.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/feuille4window.h"
#include "zelmcurvano/extdata/progimport.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/graphwin/optionsconfirm.h"
#include "zelmcurvano/graphwin/optionswindow.h"
#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/grid/install.h"
#include "zelmcurvano/layouts/hooks.h"
#include "zelmcurvano/listedit/LISTZ.h"
#include "zelmcurvano/messages/console.h"
#include "zelmcurvano/messages/consolewin.h"
#include "zelmcurvano/messages/dialogseams.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/regression/command.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/series/hooks.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/webservice/progsoap.h"

namespace zelm {

void installmodules() {
    installcommands();
    // The window provider is installed ahead of the console, prompt and dialog windows.
    messages::installWindowProvider();
    messages::installconsolewindow();
    // The console stands beneath the services: it takes their window colour through its hook.
    messages::consolehooks().formcolor = [](QWidget& w) { services::formcolor(w); };
    messages::installpromptwindow();
    messages::installdialogwindows();
    // From here on each module installs what it offers the others. Nothing is discovered
    // automatically: a module whose installer is not called in this list stays unconnected, at
    // least as far as this function goes.
    scales::installhooks();
    curves::installhooks();
    acquisition::installwizard();
    layouts::installplothooks();
    graphwin::installwindow();
    graphwin::installhandlers();
    graphwin::installoptionswindow();
    graphwin::installconfirm();
    series::installhooks();
    grid::install();
    regression::installregression();
    listedit::installlistings();
    extdata::installlink();
    extdata::installbrowser();
    extdata::installwindow10();
    extdata::installimport();
    webservice::installhooks();
}

} // namespace zelm
