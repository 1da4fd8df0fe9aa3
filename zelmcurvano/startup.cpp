#include "zelmcurvano/startup.h"

#include "zelmcurvano/acquisition/datecalc.h"
#include "zelmcurvano/acquisition/filters.h"
#include "zelmcurvano/acquisition/wizard.h"
#include "zelmcurvano/bellows/progcad.h"
#include "zelmcurvano/curves/speed.h"
#include "zelmcurvano/deseason/command.h"
#include "zelmcurvano/extdata/LINKZ.h"
#include "zelmcurvano/extdata/feuille4.h"
#include "zelmcurvano/extdata/progimport.h"
#include "zelmcurvano/graphwin/handlers.h"
#include "zelmcurvano/graphwin/optionsconfirm.h"
#include "zelmcurvano/graphwin/optionswindow.h"
#include "zelmcurvano/graphwin/window.h"
#include "zelmcurvano/grid/install.h"
#include "zelmcurvano/layouts/hooks.h"
#include "zelmcurvano/linrel/command.h"
#include "zelmcurvano/listedit/LISTZ.h"
#include "zelmcurvano/listedit/install.h"
#include "zelmcurvano/maintenance/commands.h"
#include "zelmcurvano/messages/consolewin.h"
#include "zelmcurvano/messages/dialogseams.h"
#include "zelmcurvano/messages/prompt.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/regclass/run.h"
#include "zelmcurvano/regression/command.h"
#include "zelmcurvano/scales/echelles.h"
#include "zelmcurvano/series/commands.h"
#include "zelmcurvano/webservice/progsoap.h"

namespace zelm {

void installmodules() {
    messages::installWindowProvider();
    messages::installconsolewindow();
    messages::installpromptwindow();
    messages::installdialogwindows();
    scales::installhooks();
    curves::installhooks();
    acquisition::installfiltercommands();
    acquisition::installdatecommands();
    acquisition::installwizard();
    layouts::installplothooks();
    graphwin::installwindow();
    graphwin::installhandlers();
    graphwin::installoptionswindow();
    graphwin::installconfirm();
    maintenance::installcommands();
    bellows::installcommands();
    series::installcommands();
    grid::install();
    regression::installregression();
    regclass::installcommands();
    deseason::installdeseason();
    linrel::installcommands();
    listedit::installcommands();
    listedit::installlistings();
    extdata::installlink();
    extdata::installbrowser();
    extdata::installimport();
    webservice::installcommands();
}

} // namespace zelm
