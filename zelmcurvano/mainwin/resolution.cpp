/*
 * Runs two commands that share the plot options window, form 7, by showing some of its controls
 * and hiding the others. Both set modid and the command word, unload form 2, load form 7, set the
 * controls and then show it through showOptionsModal. They part at the end: presolution unloads
 * form 7 itself, while reglage leaves it loaded. The visibility must be set before the modal call,
 * which returns only once the panel is closed.
 */
#include "zelmcurvano/mainwin/resolution.h"

#include "forms/form.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/runbook.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/services.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <cmath>

namespace mainwin {

using namespace messages;
using core::msg;

namespace {

// Sets the Visible property control by control, by name, so a panel is described by two or three
// lists.
void setVisible(forms::Form& f, std::initializer_list<const char*> names, bool on) {
    for (const char* n : names) f.setProp(QLatin1String(n), QStringLiteral("Visible"), on);
}

void showOptionsModal() {
    int16_t modal = 1;
    services::showoptions(modal);
}

// Width of the primary screen in twips, taken as pixels times twipsx: 1920 pixels at 15 twips give
// 28800. Without a GUI application or a primary screen, the stored scrwidth stands in for the
// pixels.
int screenWidthTwips() {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const int px =
        app && app->primaryScreen() ? app->primaryScreen()->size().width() : core::state().scrwidth;
    return px * core::state().twipsx;
}

} // namespace

void presolution() {
    auto& cs = core::state();
    int16_t two = 2, one = 1, seven = 7;
    unloadform(two);
    unloadform(one);
    cs.modid = QStringLiteral("presolution");
    cs.cmdword.clear();
    // The notice is French whatever the language.
    core::showmsg(
        1,
        QStringLiteral("le programme s'adapte automatiquement à la résolution du système, ces réglages "
                       "manuels peuvent avoir des effets inattendus. La sélection en cours vous informe de "
                       "la résolution du système que vous pouvez modifier dans les menus de configuration "
                       "de Windows. "),
        64, msg(37));
    output::drz_load(7, 0);
    forms::Form* f = existingWindow(7);
    // Without the window the settings are skipped, but the steps after this block still run.
    if (f) {
        f->setProp(QStringLiteral("ListeModifiable4"), QStringLiteral("Text"), QStringLiteral("N/A"));
        f->setProp(QStringLiteral("ListeModifiable3"), QStringLiteral("Text"), QStringLiteral("N/A"));
        setVisible(*f,
                   {"ListeModifiable3", "ListeModifiable4", "coche11", "Coche12", "Coche7", "Coche8",
                    "Coche9", "Cadre4"},
                   false);
        setVisible(*f, {"Cadre1"}, true);
        setVisible(*f, {"Cadre2",  "Coche10", "Option8", "Option11", "Option12",         "Option10",
                        "Label1",  "Label2",  "Cadre3",  "Coche13",  "Check1",           "Check2",
                        "Coche1",  "Coche2",  "Coche3",  "Coche4",   "Coche5",           "Coche6",
                        "Option4", "Option5", "Option6", "Liste1",   "ListeModifiable1", "ListeModifiable2"},
                   false);
        f->setProp(QStringLiteral("Texte1"), QStringLiteral("Text"),
                   core::tr2("choisissez l'option appropriée à la valeur de la résolution de l'affichage "
                             "paramétrée dans Windows",
                             "choose the option suited to the displaying resolution as settled in "
                             "Windows' parameters"));
    }
    // Turns the twips back into a width at 15 twips to the pixel: 28800 gives 1920, but a
    // 1920-pixel screen at 12 twips has 23040 and gives 1536. Stored before the panel opens, so
    // code run by the panel reads the new value.
    cs.scrwidth = static_cast<int16_t>(std::nearbyint(screenWidthTwips() / 15.0));
    showOptionsModal();
    // Reached once the modal panel has closed; the form ends up unloaded, unlike after reglage.
    unloadform(seven);
}

void reglage() {
    auto& cs = core::state();
    int16_t two = 2, seven = 7;
    cs.modid = QStringLiteral("preglage");
    cs.tuningsdone = 0; // tunchanged: the tunings saver reads this flag
    cs.cmdword = QStringLiteral("reglage");
    unloadform(two);
    output::drz_load(7, 0);
    // Tested after the load because the command can be abandoned during it. The form is then
    // unloaded and never shown, while modid and cmdword keep the values set above.
    if (core::isswitch(1)) {
        unloadform(seven);
        return;
    }
    forms::Form* f = existingWindow(7);
    if (f) {
        // Since this command leaves the form loaded, controls may still be as an earlier use set
        // them; the lists therefore state both what is shown and what is hidden.
        setVisible(*f,
                   {"Cadre2", "Coche1", "Coche2", "Coche3", "Coche4", "Coche5", "Coche6", "ListeModifiable1"},
                   true);
        setVisible(*f,
                   {"Option1", "Option2",  "Option3",  "Option4",  "Option5", "Option6", "Option7",
                    "Option8", "Option10", "Option11", "Option12", "Liste1",  "Liste2",  "ListeModifiable2",
                    "Cadre3",  "Coche13",  "Label1",   "Label2",   "Cadre1",  "Check1"},
                   false);
        // Makes Commande2 the button that Escape presses, so the keyboard can close the panel.
        forms::setCancelButton(f->find<QPushButton>(QStringLiteral("Commande2")));
    }
    showOptionsModal();
}

} // namespace mainwin
