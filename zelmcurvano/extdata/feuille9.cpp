/*
 * Runs the link window: the user picks an application, a folder and a file, and the handlers write
 * each pick straight into state(). showlinkwindow loads the window, which fills the application
 * list, then syncfromstate copies the state into the controls, and only then is it shown modally.
 * Folder changes flow from Lecteur1 to Repertoire1 to Fichier1, and the file count decides whether
 * ok can be clicked. Leaving by ok only hides the window, while fermer unloads it and sets
 * abortflag to "O". installwindow9 has to run before the window is first asked for.
 */
#include "zelmcurvano/extdata/feuille9.h"
#include "zelmcurvano/messages/afterpaint.h"

#include "forms/filelists.h"
#include "runtime/errors.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"
#include "zelmcurvano/extdata/LIENZ.h"
#include "zelmcurvano/extdata/state.h"
#include "zelmcurvano/messages/commondlg.h"
#include "zelmcurvano/messages/formsizes.h"
#include "zelmcurvano/messages/layout.h"
#include "zelmcurvano/messages/state.h"
#include "zelmcurvano/messages/windowreg.h"
#include "zelmcurvano/output/targets.h"
#include "zelmcurvano/services/colours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace extdata {

namespace {

using core::tr2;

bool is(const QString& a, const char* b) {
    return a == QLatin1String(b);
}

} // namespace

Feuille9::Feuille9() : forms::Form(QStringLiteral("Feuille9")) {
    // Sizes and positions are in twips, 1440 to the inch: at 96 dots per inch 15 twips make a
    // pixel, so the window is 386 by 321 pixels.
    resize(forms::twipsToPixelsX(5790), forms::twipsToPixelsY(4815));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    // Added in the window's own order (the layout relies on it).
    check1 = add<QCheckBox>(QStringLiteral("check1"), 2400, 3840, 2775, 255);
    check1->setText(QStringLiteral("fenêtre fichier"));
    Texte3 = add<QPlainTextEdit>(QStringLiteral("Texte3"), 0, 0, 5775, 405);
    Texte3->setReadOnly(true);
    Texte3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Texte3->setPlainText(QStringLiteral("Texte3"));
    Texte2 = add<QLineEdit>(QStringLiteral("Texte2"), 480, 1200, 1815, 375);
    Texte2->setText(QStringLiteral("Texte2"));
    Texte1 = add<QLineEdit>(QStringLiteral("Texte1"), 3000, 2880, 2055, 495);
    ListeModifiable1 = add<QComboBox>(QStringLiteral("ListeModifiable1"), 480, 720, 2175, 300);
    Fichier1 = add<forms::FileList>(QStringLiteral("Fichier1"), 480, 1800, 1815, 2130);
    Lecteur1 = add<forms::DriveList>(QStringLiteral("Lecteur1"), 3360, 720, 1695, 315);
    Repertoire1 = add<forms::DirList>(QStringLiteral("Répertoire1"), 3360, 1200, 1695, 1605);
    Commande2 = add<QPushButton>(QStringLiteral("Commande2"), 3840, 4200, 1215, 495);
    Commande2->setText(QStringLiteral("fermer"));
    Commande1 = add<QPushButton>(QStringLiteral("Commande1"), 2280, 4200, 1215, 495);
    Commande1->setText(QStringLiteral("ok"));
    Etiquette1 = add<QLabel>(QStringLiteral("Etiquette1"), 480, 480, 1695, 255);
    Etiquette1->setText(QStringLiteral("Etiquette1"));

    connect(ListeModifiable1, &QComboBox::activated, this, [this] { appclick(); });
    connect(Lecteur1, &forms::DriveList::driveChanged, this, [this](const QString& root) {
        // A drive that cannot be read leaves the lists where they were.
        Repertoire1->setPath(root);
    });
    // curdir9 follows the folder even while syncing_ is set; only the recount is held back then,
    // because syncfromstate does it once at its end, after the pattern is in place.
    connect(Repertoire1, &forms::DirList::pathChanged, this, [this](const QString& p) {
        Fichier1->setPath(p);
        state().curdir9 = p;
        if (!syncing_) refreshfiles();
    });
    // Qt reports row -1 when the list has no current row, and item(-1) would be null, so such a
    // change leaves curfile9 with its last name.
    connect(Fichier1, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && !syncing_) state().curfile9 = Fichier1->item(row)->text();
    });
    connect(check1, &QCheckBox::clicked, this, [this] { check1click(); });
    connect(Commande1, &QPushButton::clicked, this, [this] { okclick(); });
    connect(Commande2, &QPushButton::clicked, this, [this] { closeclick(); });
}

void Feuille9::formLoad() {
    const bool again = messages::state().formstate[9] == QLatin1String("loaded");
    // Sizing and layout run only while formstate[9] is not yet "loaded". A repeated load still
    // renews the texts, the colours and the application list.
    if (!again) {
        messages::inifdim(9);
        messages::formtag(*this, 9);
    }
    setWindowTitle(core::msg(929) + tr2(" : création de lien DDE", " : DDE link creation"));
    listsfilled.clear();
    check1->setText(tr2("dialogue selection fichier", "file selection dialog box"));
    // The design caption "fermer" reads wrong to an English user.
    Commande2->setText(tr2("fermer", "close"));
    if (!again) messages::layoutform(*this, 0);
    messages::fitcaptions(*this);
    messages::fittitle(*this);
    services::formcolor(*this);
    fillf9();
    check1->setVisible(sysvariant == QLatin1String("win32"));
    messages::setFormup(this, -1);
    messages::formloaded(9, 0);
}

// Also overwrites linkappname with the default application of the build, so a caller that wants to
// keep a choice must save it first, as showlinkwindow does.
void Feuille9::fillf9() {
    State& s = state();
    // A link started from the grid before any other finds the table empty.
    if (s.linkapplist[0].isEmpty()) linkapps();
    const auto& l = s.linkapplist;
    ListeModifiable1->clear();
    if (sysvariant == QLatin1String("win16") || sysvariant == QLatin1String("win32")) {
        for (int i : {0, 1, 2}) ListeModifiable1->addItem(l[size_t(i)]);
        s.linkappname = l[1];
    }
    // Not an else: win32 passes through both blocks and offers eight entries, with linkapplist[0]
    // at rows 0 and 3. The second assignment wins, so the default there is linkapplist[3].
    if (sysvariant == QLatin1String("win32")) {
        for (int i : {0, 3, 4, 5, 6}) ListeModifiable1->addItem(l[size_t(i)]);
        s.linkappname = l[3];
    } else if (sysvariant == QLatin1String("win64")) {
        for (int i : {0, 8}) ListeModifiable1->addItem(l[size_t(i)]);
        s.linkappname = l[8];
    }
    // Adding to an empty combo box selects its first entry; this undoes it, so that nothing looks
    // chosen until syncfromstate or refreshapp selects a row.
    ListeModifiable1->setCurrentIndex(-1);
    listsfilled = QStringLiteral("o");
}

void Feuille9::refreshfiles() {
    Fichier1->refresh();
    Texte2->setText(QString::number(Fichier1->count()) + QStringLiteral("  fichiers listés"));
    Commande1->setEnabled(Fichier1->count() > 0);
}

// The comparison ignores case: "D.WK1" gives "wk1", which has three characters and starts with
// "wk", so it selects linkapplist[4].
void Feuille9::refreshapp(const QString& path) {
    const QString end = QFileInfo(path).suffix().toLower();
    const auto& l = state().linkapplist;
    QString app;
    if (end == QLatin1String("xls"))
        app = l[3];
    else if (end == QLatin1String("123") || (end.size() == 3 && end.startsWith(QLatin1String("wk"))))
        app = l[4];
    else if (end == QLatin1String("sxc"))
        app = l[5];
    else if (end == QLatin1String("ods"))
        app = l[6];
    if (app.isEmpty()) return; // any other ending changes nothing
    // A build that does not offer the application returns here, before linkappname or the file
    // pattern is touched.
    const int i = ListeModifiable1->findText(app);
    if (i < 0) return;
    ListeModifiable1->setCurrentIndex(i);
    state().linkappname = app;
    linkfilechoice(1);
    Fichier1->setPattern(state().filepattern);
}

void Feuille9::refreshosctl(const QString& path) {
    const QFileInfo fi(path);
    const QString folder = fi.absolutePath();
    // The drive goes first, since a driveChanged signal sends Repertoire1 to the root of the drive
    // and would undo a folder set earlier.
    const int d = Lecteur1->indexFor(folder);
    if (d >= 0) Lecteur1->setCurrentIndex(d);
    Repertoire1->setPath(folder);
    Fichier1->setPath(Repertoire1->path());
    // The pattern has to be settled before the files are counted and the row is looked up, because
    // names() is searched for the picked file. If the file is not listed, no row is selected.
    refreshapp(path);
    refreshfiles();
    const int row = Fichier1->names().indexOf(fi.fileName());
    if (row >= 0) Fichier1->setCurrentRow(row);
}

// linkappname is written before linkfilechoice(1), which works out filepattern from it; the list
// takes that pattern before it is counted.
void Feuille9::appclick() {
    State& s = state();
    s.linkappname = ListeModifiable1->currentText();
    linkfilechoice(1);
    Fichier1->setPattern(s.filepattern);
    if (check1->isChecked()) linkfilechoice(2);
    refreshfiles();
}

// Reacts to clicks only: Qt does not emit clicked for setChecked, so clearfilecheck can untick the
// box without coming here. After a cancelled dialog the box stays ticked, with the drive and
// folder lists disabled until it is unticked.
void Feuille9::check1click() {
    const bool on = check1->isChecked();
    Lecteur1->setEnabled(!on);
    Repertoire1->setEnabled(!on);
    Fichier1->setEnabled(true);
    if (!on) return;
    State& s = state();
    QString start;
    if (is(s.linkfolderkind, "appp")) {
        linkfilechoice(4);
        start = s.linkappdir;
    } else {
        linkfilechoice(2);
        start = s.linkdir;
    }
    auto& result = messages::state().dlgresult;
    // Emptied first, so that a path left by an earlier dialog cannot pass for a new choice.
    result[1].clear();
    try {
        messages::cdlfile(1, 0, QString(), QString(), s.dlgfilter, s.dlgfilterindex, start, QString());
    } catch (const rt::Error&) {
        return; // a cancelled dialog leaves everything as it was
    }
    const QString path = result[1];
    if (path.isEmpty()) return; // a cancelled dialog leaves everything as it was
    if (is(s.linkfolderkind, "data")) s.linkfiledir = QFileInfo(path).absolutePath();
    refreshosctl(path);
}

// The window stays loaded, so the command can still read the choice after the modal call ends.
void Feuille9::okclick() {
    core::state().cmdcount += 1;
    hideForm();
    if (Repertoire1->path().isEmpty()) {
        Repertoire1->setPath(Lecteur1->drive());
        Fichier1->setPath(Repertoire1->path());
    }
}

void Feuille9::closeclick() {
    core::state().cmdcount += 1;
    int16_t n = 9;
    messages::unloadform(n);
    core::state().abortflag = QStringLiteral("O");
}

// Closing by another route than the buttons counts as giving up only when closeprotocol answers 1.
bool Feuille9::formQueryUnload(int mode) {
    messages::closeprotocol(*this, 9, mode, [](int16_t r) {
        if (r == 1) core::state().abortflag = QStringLiteral("O");
    });
    return false;
}

void Feuille9::syncfromstate() {
    State& s = state();
    // While this is set, the signals raised by the moves below neither recount the files nor store
    // a file name.
    syncing_ = true;
    // "all" is offered twice: the later entry is the build's own.
    int last = -1;
    for (int i = 0; i < ListeModifiable1->count(); ++i)
        if (ListeModifiable1->itemText(i) == s.linkappname) last = i;
    ListeModifiable1->setCurrentIndex(last);
    const QString start = is(s.linkfolderkind, "appp") ? s.linkappdir : s.linkdir;
    QString folder = !start.isEmpty() ? start : s.curdir9;
    // The folder is tried in this order: the one for linkfolderkind, the last one used, then the
    // home folder if none is set or setPath refuses it.
    if (folder.isEmpty() || !Repertoire1->setPath(folder)) Repertoire1->setPath(QDir::homePath());
    const int d = Lecteur1->indexFor(Repertoire1->path());
    if (d >= 0) Lecteur1->setCurrentIndex(d);
    // Read back from the control, as the folder reached may be the home folder and not the one
    // asked for.
    s.curdir9 = Repertoire1->path();
    Fichier1->setPath(s.curdir9);
    Fichier1->setPattern(s.filepattern);
    s.curfile9.clear();
    // Cleared before the row is selected, so that the preselected file reaches curfile9 through
    // the signal.
    syncing_ = false;
    refreshfiles();
    const int row = is(s.linkfolderkind, "data") ? Fichier1->names().indexOf(s.linkfilename) : -1;
    if (row >= 0) Fichier1->setCurrentRow(row);
    Texte3->setPlainText(s.statustext);
    QPalette p = Texte3->palette();
    p.setColor(QPalette::Text, forms::colorFromLong(s.statuscolour));
    Texte3->setPalette(p);
    Etiquette1->setText(s.statuslabel);
    QFont f = Etiquette1->font();
    f.setUnderline(s.statusunderline);
    Etiquette1->setFont(f);
    Texte1->setText(s.linktext);
}

void showlinkwindow() {
    auto* w = static_cast<Feuille9*>(messages::defaultWindow(9));
    State& s = state();
    // The first load names the build's default application; a choice the
    // command already holds stays.
    const QString keep = s.linkappname;
    w->load();
    // With "open OFFICE (32 bits)" held by the command on win32, load() leaves linkapplist[3] in
    // linkappname, and this puts the held name back before syncfromstate looks for its row.
    if (!keep.isEmpty())
        s.linkappname = keep;
    else if (is(s.linkfolderkind, "data"))
        linkfilechoice(1);
    w->syncfromstate();
    output::showmodal(9, 0, 1);
}

void clearfilecheck(bool shown) {
    auto* w = static_cast<Feuille9*>(messages::existingWindow(9));
    if (!w) return;
    w->check1->setChecked(false);
    w->Lecteur1->setEnabled(true);
    w->Repertoire1->setEnabled(true);
    w->Fichier1->setEnabled(true);
    w->check1->setVisible(shown && sysvariant == QLatin1String("win32"));
}

// The casts to Feuille9 in showlinkwindow and clearfilecheck rely on number 9 being registered
// with this type.
void installwindow9() {
    messages::registerWindow(9, [] { return new Feuille9; });
}

} // namespace extdata
