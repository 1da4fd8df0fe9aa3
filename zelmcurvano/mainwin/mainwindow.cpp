/*
 * Builds the main window with its French and English menu bars and its toolbar from shared tables,
 * and turns a click into a command word in core::state().cmdword or into a tool run at once.
 * registermainwindow installs the factory for window 2 and the hooks; mainwindow() then gets the
 * window through the registry. On load, formLoad calls mainload, whose ordered steps fit the
 * title, visible bar, enabled items and picture to the program state. Most handlers unload the
 * window first and store the word after it. Changes in state reach a loaded window only through
 * functions such as majsavemnu, rotoolbar and langbuttons, or through a new load.
 */
#include "zelmcurvano/mainwin/mainwindow.h"

#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/endprogram.h"
#include "zelmcurvano/core/errorq.h"
#include "zelmcurvano/core/filetable.h"
#include "zelmcurvano/core/folders.h"
#include "zelmcurvano/core/language.h"
#include "zelmcurvano/core/showmsg.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/core/userfiles.h"
#include "zelmcurvano/core/xyformat.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"
#include "zelmcurvano/mainwin/aboutwin.h"
#include "zelmcurvano/mainwin/maintools.h"
#include "zelmcurvano/mainwin/menus.h"
#include "zelmcurvano/mainwin/progresswin.h"
#include "zelmcurvano/mainwin/state.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/layout.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/toolbar.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/state.h"
#include "zelmcurvano/output/wrappers.h"
#include "zelmcurvano/services/colours.h"
#include "zelmcurvano/services/services.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>

namespace mainwin {

using namespace core;

namespace {

// Set by registermainwindow. mainwindow() goes through that function on every call, so this flag
// keeps the factory and hooks from being installed again.
bool registered = false;

// A 16 x 16 picture for the image list: a coloured square with a letter,
// or a flag for the language buttons.
QPixmap picture(int n) {
    // A new QPixmap has undefined contents, so the grey fill must come before any drawing.
    QPixmap p(16, 16);
    p.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter g(&p);
    if (n == 10 || n == 11 || n == 12) {
        // fr, us, uk
        if (n == 10) {
            g.fillRect(0, 2, 5, 12, QColor(0, 35, 149));
            g.fillRect(5, 2, 6, 12, Qt::white);
            g.fillRect(11, 2, 5, 12, QColor(237, 41, 57));
        } else if (n == 11) {
            // Six stripes one pixel high at y = 2, 4 ... 12, red for even k and white for odd k,
            // with the grey fill showing between them. The blue corner comes after the loop
            // because it covers the left part of the first three.
            for (int k = 0; k < 6; ++k)
                g.fillRect(0, 2 + 2 * k, 16, 1, k % 2 ? Qt::white : QColor(178, 34, 52));
            g.fillRect(0, 2, 7, 6, QColor(60, 59, 110));
        } else {
            g.fillRect(0, 2, 16, 12, QColor(1, 33, 105));
            g.setPen(QPen(Qt::white, 3));
            // The white cross is 3 pixels wide and the red one drawn over it only 1, which leaves
            // a white edge on both sides of the red.
            g.drawLine(8, 2, 8, 14);
            g.drawLine(0, 8, 16, 8);
            g.setPen(QPen(QColor(200, 16, 46), 1));
            g.drawLine(8, 2, 8, 14);
            g.drawLine(0, 8, 16, 8);
        }
        return p;
    }
    static const char* letters = "OCESMDALATFFFJQWX";
    // Steps of 47 degrees keep neighbouring pictures apart in hue: n = 1 gives 47, n = 7 gives
    // 329, and n = 8 gives 376, which wraps to 16.
    const QColor c = QColor::fromHsv((n * 47) % 360, 160, 200);
    g.setBrush(c);
    g.setPen(Qt::black);
    g.drawRoundedRect(1, 1, 13, 13, 3, 3);
    g.setPen(Qt::white);
    QFont f = g.font();
    f.setPixelSize(10);
    f.setBold(true);
    g.setFont(f);
    // The string has 17 letters, one per picture: n = 1 takes index 0, "O", and n = 17 takes index
    // 16, "X". The modulo keeps larger numbers inside the string.
    g.drawText(QRect(1, 1, 13, 13), Qt::AlignCenter, QString(QLatin1Char(letters[(n - 1) % 17])));
    return p;
}

// Which picture each button shows: the language buttons show the flags.
constexpr int buttonpicture[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 12, 11, 10, 14, 15};

// The Save item, the Print preview item and the Julia/Mandelbrot item of the visible bar.
QString visible(const char* fr, const char* en) {
    // Only chooses between two control names by language; nothing is shown or hidden here.
    return core::tr2(fr, en);
}

// A missing window or an unknown name is passed over silently, so callers need not look the item
// up first.
void setenabled(const QString& name, bool on) {
    if (MainWindow* w = mainwindow())
        if (QAction* a = w->item(name)) a->setEnabled(on);
}

} // namespace

// The vectors have 18 elements so that the picture number is the index itself. Keys other than
// those of the three flags stay empty.
ImageList::ImageList(QObject* parent) : QObject(parent) {
    setProperty("imagelist", true);
    images.resize(18);
    keys.resize(18);
    for (int n = 1; n <= 17; ++n) images[n] = picture(n);
    keys[10] = QStringLiteral("fr");
    keys[11] = QStringLiteral("us");
    keys[12] = QStringLiteral("uk");
}

// The order matters: buildtoolbar takes its icons from mainImageList, and the client area is
// placed by the height of frbar, which buildmenus creates. Positions and sizes passed to place and
// add are in twips, like the 9600 x 6600 of the window.
MainWindow::MainWindow() : forms::Form(QStringLiteral("Feuille2")) {
    setWindowTitle(QStringLiteral("CURVANO"));
    resize(forms::twipsToPixelsX(9600), forms::twipsToPixelsY(6600));
    mainImageList = new ImageList(this);
    adopt(mainImageList, QStringLiteral("mainImageList"));
    buildmenus();
    // The toolbar and the picture live below the menu bar.
    client_ = new QWidget(this);
    // A first placement only; layoutbars measures again once the language has decided which bar is
    // visible.
    client_->setGeometry(0, frbar->sizeHint().height(), width(), height() - frbar->sizeHint().height());
    maintoolbar = new QToolBar(client_);
    adopt(maintoolbar, QStringLiteral("maintoolbar"));
    buildtoolbar();
    place(maintoolbar, 0, 0, 9600, 420);
    Image1 = add<QLabel>(QStringLiteral("Image1"), 0, 420, 9600, 5000, -1, client_);
    Image1->setAlignment(Qt::AlignCenter);
    // Puts the picture at the bottom of the stacking order so that it cannot cover the toolbar,
    // its sibling in client_.
    Image1->lower();
}

QAction* MainWindow::item(const QString& name) const {
    return find<QAction>(name);
}

QAction* MainWindow::button(int number) const {
    const QList<QAction*> a = maintoolbar->actions();
    // With 15 buttons, 1 gives the first action and 15 the last, while 0 and 16 give null.
    return number >= 1 && number <= a.size() ? a[number - 1] : nullptr;
}

// Walks the flat menu table once per language. parents[d] holds the latest submenu met at depth d,
// so an entry of depth 2 is added to parents[1]. The table must therefore list a submenu before
// its entries, start with submenus at depth 0 and go no deeper than 4 with a submenu.
void MainWindow::buildmenus() {
    frbar = new QMenuBar(this);
    enbar = new QMenuBar(this);
    adopt(frbar, QStringLiteral("frenchbar"));
    adopt(enbar, QStringLiteral("englishbar"));
    for (int lang = 0; lang < 2; ++lang) {
        QMenuBar* bar = lang == 0 ? frbar : enbar;
        std::vector<QMenu*> parents(5, nullptr);
        for (const MenuItem& it : menutable()) {
            const QString name = QString::fromUtf8(lang == 0 ? it.frname : it.enname);
            const QString cap = QString::fromUtf8(lang == 0 ? it.frcap : it.encap);
            QAction* act = nullptr;
            // Nothing entries are built as menus too, and get no click handler.
            const bool sub = it.act == MenuAct::Submenu || it.act == MenuAct::Nothing;
            if (sub) {
                QMenu* m = it.depth == 0 ? bar->addMenu(cap) : parents[it.depth - 1]->addMenu(cap);
                m->setObjectName(name);
                parents[it.depth] = m;
                // The action that stands for the submenu is registered under the control name, so
                // item() finds a whole menu the same way as a single entry; mainload uses this to
                // show and hide the top menus.
                act = m->menuAction();
            } else {
                act = parents[it.depth - 1]->addAction(cap);
                // The handler keeps its own copy of the entry, so a later click does not depend on
                // the loop variable.
                const MenuItem copy = it;
                connect(act, &QAction::triggered, this, [this, copy] { menuclick(copy); });
            }
            act->setObjectName(name);
            act->setProperty("cmdword", QString::fromUtf8(it.word));
            adopt(act, name);
        }
        bar->setGeometry(0, 0, width(), bar->sizeHint().height());
        forms::steadyMenuMnemonics(bar);
    }
}

void MainWindow::buildtoolbar() {
    maintoolbar->setIconSize(QSize(16, 16));
    const auto& b = toolbuttons();
    for (int k = 0; k < static_cast<int>(b.size()); ++k) {
        // buttonpicture is indexed by the button number, k + 1. Button 11 thus shows picture 12
        // (uk) and button 13 picture 10 (fr).
        QAction* a = maintoolbar->addAction(QIcon(mainImageList->images[buttonpicture[k + 1]]),
                                            QString::fromUtf8(b[k].text));
        a->setToolTip(QString::fromUtf8(b[k].tooltip));
        a->setProperty("key", QString::fromUtf8(b[k].key));
        a->setProperty("cmdword", QString::fromUtf8(b[k].word));
        const int number = k + 1;
        connect(a, &QAction::triggered, this, [this, number] { buttonclick(number); });
    }
}

void closemainwindow() {
    // A window never made needs no closing (and is not made here).
    if (!messages::existingWindow(2)) return;
    int16_t two = 2;
    messages::unloadform(two);
}

// Where a case closes the window, it stores the word after the close, so that whatever unloading
// does to cmdword cannot replace it.
void MainWindow::menuclick(const MenuItem& it) {
    core::State& s = core::state();
    const QString word = QString::fromUtf8(it.word);
    switch (it.act) {
    case MenuAct::Command:
        closemainwindow();
        s.cmdword = word;
        break;
    case MenuAct::Hidden:
        // The window is hidden, not unloaded. modid takes over the word for two of the commands
        // only; "unlock", for example, leaves it as it was.
        hideForm();
        if (word == QStringLiteral("monaperçu") || word == QLatin1String("assist")) s.modid = word;
        s.cmdword = word;
        break;
    case MenuAct::Import:
        // A fresh import: no selection finished, no rescale asked.
        if (const auto& start = services::importstarthook()) start();
        output::state().replotflag = QStringLiteral("n"); // rescaleflag
        closemainwindow();
        s.cmdword = word;
        break;
    case MenuAct::Quit:
        s.cmdword = QStringLiteral("progend");
        quitall(this);
        break;
    case MenuAct::Fractal:
        closemainwindow();
        s.cmdword = QStringLiteral("fractales");
        // Counted in addition to what the close itself counts, so this item raises cmdcount by 2
        // in total. The toolbar button for the same word does not do this.
        s.cmdcount += 1;
        break;
    // The window is not closed here, because some tools work in place and leave it open.
    case MenuAct::Tool: maintool(word); break;
    case MenuAct::Submenu:
    case MenuAct::Nothing: break;
    }
}

// Runs after the window has been unloaded, whichever button it was. The action is chosen by the
// button's text in the table, not by its number, so changing a text such as "langue" or "quitter"
// changes what the button does.
void MainWindow::buttonclick(int number) {
    core::State& s = core::state();
    closemainwindow();
    const ToolButton& b = toolbuttons().at(number - 1);
    const QString text = QString::fromUtf8(b.text);
    if (text == QLatin1String("langue")) {
        langdialog();
    } else if (text == QLatin1String("quitter")) {
        s.cmdword = QStringLiteral("progend");
        quitall(this);
    } else {
        s.cmdword = QString::fromUtf8(b.word);
    }
}

void mainload() {
    MainWindow* w = mainwindow();
    messages::State& m = messages::state();
    // Makes a second call harmless while window 2 is marked loaded: the title, picture and enabled
    // items are not set again.
    if (!w || m.formstate[2] == QLatin1String("loaded")) return;
    core::State& s = core::state();
    State& win = state();
    runsteps(ErrForm::Continue,
             {[] { services::screenres(); },
              [] { messages::inifdim(2); },
              [w] { messages::formtag(*w, 2); },
              [w] { w->setWindowTitle(core::msg(929)); },
              [&] {
                  m.msgtext.clear();
                  setsectionmarks();
                  if (s.modid.isEmpty()) s.titlefile = QStringLiteral("123456789");
              },
              [w] { messages::layoutform(*w, 0); },
              [w] { services::formcolor(*w); },
              [w] {
                  // The bars and their top menus are switched together. This must precede
                  // layoutbars, which finds the language's bar by looking at which one is visible.
                  const bool fr = french();
                  w->frbar->setVisible(fr);
                  w->enbar->setVisible(!fr);
                  for (const MenuItem& it : menutable()) {
                      if (it.depth != 0) continue;
                      w->item(QString::fromUtf8(it.frname))->setVisible(fr);
                      w->item(QString::fromUtf8(it.enname))->setVisible(!fr);
                  }
                  (fr ? w->frbar : w->enbar)->raise();
                  w->layoutbars();
              },
              [&] {
                  // Without the kernel library's file on disk, this item cannot be chosen in the
                  // current language's bar.
                  if (!fileexists(messages::kernelLibraryPath()))
                      setenabled(visible("mnusuitcomp1", "mnusuitcomp2"), false);
              },
              [&] { setenabled(visible("mnuaperçu", "mnuaperçu1"), s.graphshown != 0); },
              [] { output::apptitle(QStringLiteral("Zelm-Curvano_") + versiontag); },
              [] { messages::toolbarctl(QStringLiteral("init")); },
              [] {
                  if (messages::state().formstate[1] == QLatin1String("loaded")) {
                      int16_t one = 1;
                      messages::unloadform(one);
                  }
              },
              [&] {
                  // A folder that is already set is kept. formResize has another default, the
                  // Windows directory, so the one that runs first decides.
                  if (win.picdir.isEmpty()) win.picdir = userdirslash();
              },
              [&] {
                  // The start picture; the user files' own folder serves when
                  // the picture folder has none.
                  QString file = win.picdir + QStringLiteral("inf3") + s.pictext;
                  if (!QFileInfo::exists(file))
                      file = userfolders().peruser + QStringLiteral("/inf3") + s.pictext;
                  // If neither folder has the file, p stays null and the label shows no picture.
                  QPixmap p;
                  if (QFileInfo::exists(file)) p.load(file);
                  w->Image1->setPixmap(p);
              },
              [] { messages::toolbarctl(QStringLiteral("setwidth")); },
              [] { messages::f2loadbar(QStringLiteral("f2load")); },
              [] { cmdreset(); },
              [&] {
                  // The notice belongs to the time before the first counted command. Closing the
                  // window counts as one, so a second load is silent.
                  if (s.cmdcount >= 1) return;
                  const QString text =
                      core::msg(14) + core::crlf + core::msg(13) + QChar(179) +
                      QStringLiteral(
                          "Messages can be read in english in choosing the 'environment' command in the "
                          "'tools' menu and entering 'a' instead of 'f'. If the program asks to answer by "
                          "yes or no, answering otherwise than 'y', 'Y' or '1' is equivalent to 'no'. It "
                          "may occur cases where the french answer is expected ('o', 'O', '1' for yes).") +
                      QChar(180);
                  showmsg(0, text, 64, QStringLiteral("avertissement/warning"));
              },
              [&] {
                  const QString save = visible("mnusave", "mnusave1");
                  // First off when nothing is marked modified, then on again if one of the marks 1
                  // to 15 is set. With datamodified 0 and modtable[3] true the item ends enabled;
                  // modtable[0] is not looked at.
                  if (s.datamodified == 0) setenabled(save, false);
                  for (int k = 1; k <= 15; ++k)
                      if (s.modtable[k]) {
                          setenabled(save, true);
                          break;
                      }
              },
              [] { closefile(0); }});
}

void MainWindow::formLoad() {
    // Must run before formloaded, since mainload returns at once when window 2 is already marked
    // loaded.
    mainload();
    messages::setFormup(this, -1);
    messages::formloaded(2, 0);
    core::state().docsdir = specialfolder(5);
}

bool MainWindow::formQueryUnload(int mode) {
    messages::closeprotocol(*this, 2, mode);
    return false;
}

void MainWindow::layoutbars() {
    // Sized from the bar of the language: a hidden bar hides its menus and
    // asks for no height at all.
    QMenuBar* bar = enbar->isVisibleTo(this) && !frbar->isVisibleTo(this) ? enbar : frbar;
    // Both bars get the same rectangle, one over the other. The client area takes the rest and
    // never gets a negative height: a window 20 high under a bar of 25 gives 0.
    const int mh = std::max(bar->sizeHint().height(), bar->minimumSizeHint().height());
    frbar->setGeometry(0, 0, width(), mh);
    enbar->setGeometry(0, 0, width(), mh);
    if (client_) client_->setGeometry(0, mh, width(), std::max(0, height() - mh));
}

void MainWindow::formResize() {
    // The menu bars and the client area follow the window.
    layoutbars();
    ++resizecount;
    // The first resize only places the bars and the picture. From the second on, the toolbar is
    // adapted as well, which needs a picture folder.
    if (resizecount >= 2) {
        if (state().picdir.isEmpty()) state().picdir = windowsdir();
        messages::toolbarctl(QStringLiteral("resize"));
    }
    if (client_) Image1->resize(client_->width(), std::max(0, client_->height() - maintoolbar->height()));
}

MainWindow* mainwindow() {
    // Registration has to come first, or the registry would have no factory for window 2.
    registermainwindow();
    return qobject_cast<MainWindow*>(messages::defaultWindow(2));
}

// Touches the item of the current language only; the other bar's Save item keeps its state until a
// load in that language.
void majsavemnu(bool enable) {
    setenabled(core::tr2("mnusave", "mnusave1"), enable);
}

// Unlike the Save item, the entries of both bars are set, so a change of language needs no update.
// The mark edittoolson is stored even when there is no window.
void edittools(bool enable) {
    if (MainWindow* w = mainwindow()) {
        for (int n : {4, 5, 7})
            if (QAction* a = w->button(n)) a->setEnabled(enable);
        for (const char* name : {"mnuajout", "mnuajout1", "mnuedit", "mnuedit1", "mnusupp", "mnusupp1"})
            if (QAction* a = w->item(QString::fromUtf8(name))) a->setEnabled(enable);
    }
    state().edittoolson = enable ? -1 : 0;
}

// Only the value 1 means read-only. Clearing gridromark tells showmainform that no refresh is
// pending.
void rotoolbar() {
    edittools(core::state().readonlyfile != 1);
    core::state().gridromark.clear();
}

// French with an empty variant or "A" shows button 13, French with "U" button 12, and lang "A"
// button 11 whatever the variant. Other combinations leave shown at 0, and the three buttons stay
// as they are.
void langbuttons() {
    const core::State& s = core::state();
    int shown = 0;
    if (core::french() && (s.engvariant.isEmpty() || s.engvariant == QLatin1String("A")))
        shown = 13;
    else if (core::french() && s.engvariant == QLatin1String("U"))
        shown = 12;
    else if (s.lang == QLatin1String("A"))
        shown = 11;
    if (shown != 0)
        for (int16_t b = 11; b <= 13; ++b) messages::tbbtnvisible(2, b, b == shown ? -1 : 0);
    messages::toolbarctl(QStringLiteral("refresh"));
}

void registermainwindow() {
    if (registered) return;
    // Set before the registrations, so that a nested call returns at once.
    registered = true;
    messages::registerWindow(2, [] { return new MainWindow; });
    mainwin::registeraboutwindow();
    registerprogresswindow();
    // Looks for an existing window that is already up, so a changed mark never creates the window
    // just to set one item.
    savemenuhook() = [](bool on) {
        if (forms::Form* w = messages::existingWindow(2))
            if (messages::formup(w) != 0) majsavemnu(on);
    };
    mainwindowhook() = [] { return static_cast<QWidget*>(messages::existingWindow(2)); };
    core::langbuttonsHook() = [] { langbuttons(); };
}

void showmainform() {
    registermainwindow();
    core::State& s = core::state();
    // A non-empty gridromark means that the read-only state still has to be applied to the editing
    // tools.
    if (!s.gridromark.isEmpty()) rotoolbar();
    MainWindow* w = mainwindow();
    if (!w) return;
    // Centring is computed in twips. At 15 twips per pixel a screen 1024 pixels wide is 15360, so
    // a window of 9600 gets Left = (15360 - 9600) / 2 = 2880.
    const int sw = forms::pixelsToTwipsX(s.scrwidth), sh = forms::pixelsToTwipsY(s.scrheight);
    w->setProp(QString(), QStringLiteral("Left"),
               (sw - w->prop(QString(), QStringLiteral("Width")).value.toInt()) / 2);
    w->setProp(QString(), QStringLiteral("Top"),
               (sh - w->prop(QString(), QStringLiteral("Height")).value.toInt()) / 2);
    w->showModal();
}

} // namespace mainwin
