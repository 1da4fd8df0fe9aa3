/*
 * Runs the dialog in which a user describes a bellows, has the figures checked, and returns the
 * numbers, fold tables and drawing choices to a caller through an exported entry point. Once the
 * form is built, a changed field, whether typed or set by the program, goes through fieldChanged,
 * which validates it into the shared application state. The ok button copies the field texts into
 * the current bellows record and runs the coherence and fold checks; passing them enables the
 * close button, and the next field change disables it again. Results are taken from the shared
 * state after the dialog ends, so that state has to be reset before the form is constructed, not
 * after.
 */
#include "dorvik6/bellowsapp.h"

#include "dorvik6/bellows.h"
#include "dorvik6/bellowsfile.h"
#include "dorvik6/bellowshelp.h"
#include "dorvik6/boundary.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"
#include "dorvik6/notice.h"
#include "dorvik6/ribseditor.h"
#include "dorvik6/state.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/seams.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <array>
#include <cmath>

namespace dorvik {

namespace {

// The value fields in the order of the parameter file.
const char* const kFieldNames[bellowsParamCount + 1] = {
    nullptr,         "edtextensio",      "edtextfactor",   "edtwff",      "edtwrf",
    "edthrf",        "edtnbribs",        "edtinterside",   "edtinterrib", "edtcensectside",
    "edtcensecttop", "edtextrasidesect", "edtextratopsect"};
// These positions are one-based and shared by kFieldNames, fields_, the validated and texts arrays
// of the application state and the returned params, so inserting or reordering a name shifts the
// data the caller receives. kLabels has no empty slot 0 and is read with k - 1: fFront, 3, takes
// kLabels[2], "front body width".
enum Field {
    fFocal = 1,
    fFactor,
    fFront,
    fRearW,
    fRearH,
    fFolds,
    fInterSides,
    fGap,
    fCenSide,
    fCenTop,
    fExtraSide,
    fExtraTop
};

// Both strings are UTF-8; the accented French needs QString::fromUtf8 before it is shown.
struct Texts {
    const char *en, *fr;
};
const Texts kLabels[12] = {{"focal length", "focale"},
                           {"extension factor", "facteur d'extension"},
                           {"front body width", "largeur corps avant"},
                           {"rear body width", "largeur corps arrière"},
                           {"rear body height", "hauteur corps arrière"},
                           {"number of folds", "nombre de plis"},
                           {"inter-sides width", "largeur inter côtés"},
                           {"inter-ribs gap", "largeur inter plis"},
                           {"center length sides", "longueur au centre côté"},
                           {"center length top/bot.", "longueur au centre ht/bas"},
                           {"extra length sides", "longueur sup. côté"},
                           {"extra length top/bot.", "longueur sup. ht/bas"}};

AppState& app() {
    return state().app;
}

// The low byte is red and the high one blue, so 0x0000FF becomes QColor(255, 0, 0). Only the Base
// role, the background of a line edit, is changed.
void paint(QWidget* e, uint32_t bgr) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    e->setPalette(p);
}

// "#.###": at most three decimals, no trailing zeros, no leading zero.
QString threeDecimals(double v) {
    // Negative zero also compares equal to 0 and leaves here as "0" instead of "-0".
    if (v == 0) return QStringLiteral("0");
    // 0.5 goes "0.500", "0.5", ".5", and 2 goes "2.000", "2.", "2". The decimal point stops the
    // removal of zeros, so 10 keeps its own zero.
    QString s = QString::number(v, 'f', 3);
    while (s.endsWith(QLatin1Char('0'))) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
    // Removal starts at index 1 to keep the sign: "-0.25" becomes "-.25".
    if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    // The separator is exchanged last because the steps above look for a plain point.
    const QChar sep = systemDecimalPoint();
    if (sep != QLatin1Char('.')) s.replace(QLatin1Char('.'), sep);
    return s;
}

// runBellowsApp returns the tables of the application state, not those of the record, so fold
// values reach the caller through this copy, made at a camera choice and at ok. Slots 1 to
// maxFolds are copied whatever the number of folds.
void copyOutputTables() {
    const BellowsRecord& r = bellows().current;
    for (int k = 1; k <= maxFolds; ++k) {
        app().outtop[k] = r.top[k].value;
        app().outside[k] = r.side[k].value;
    }
}

// Widgets belong to their Qt parents, so the raw pointers are never deleted here. The fields hold
// the working values while the dialog is open; the record receives typed ones in checkAll.
class AppForm : public QDialog {
  public:
    // The language must already be in the application state. Handlers use widgets created further
    // down, so a signal that fires during construction must be blocked or must need nothing that
    // does not exist yet.
    explicit AppForm(const QString& callerDescription) {
        const int16_t lang = app().lang;
        // Texts are chosen by en_ alone, so a code other than 65 gives French. The window title is
        // the exception: it keeps its first text unless the code is 65 or 70.
        en_ = lang == 65;
        const bool fr = lang == 70;
        auto tr = [this](const char* e, const char* f) { return QString::fromUtf8(en_ ? e : f); };
        setObjectName(QStringLiteral("TForm17"));
        setWindowTitle(QStringLiteral("Pleskor"));
        if (en_ || fr)
            setWindowTitle(tr("Zelm-Curvano : bellows application", "Zelm-Curvano : application soufflets"));
        resize(900, 640);

        cameras_ = new QListWidget(this);
        cameras_->setObjectName(QStringLiteral("lbcameras"));
        cameras_->setGeometry(10, 10, 220, 150);
        // The order of insertion fixes the row numbers that chooseCamera tests.
        for (int k = 0; k < cameraCount; ++k) cameras_->addItem(cameraName(k));
        // A click or Enter chooses a camera; the current row alone does not,
        // since the list makes its first row current when it takes the focus.
        connect(cameras_, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* i) { chooseCamera(cameras_->row(i)); });
        connect(cameras_, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* i) { chooseCamera(cameras_->row(i)); });

        auto* data = new QGroupBox(tr("Bellows' data", "Données du soufflet"), this);
        data->setObjectName(QStringLiteral("grpdata"));
        data->setGeometry(240, 10, 400, 340);
        auto* titles = new QLabel(tr("titles", "libellés"), data);
        titles->setObjectName(QStringLiteral("grptitles"));
        titles->setGeometry(10, 15, 200, 16);
        auto* numbers = new QLabel(QString(24, QLatin1Char(' ')) + tr("values", "valeurs"), data);
        numbers->setObjectName(QStringLiteral("grpnumbers"));
        numbers->setGeometry(200, 15, 190, 16);
        for (int k = 1; k <= bellowsParamCount; ++k) {
            auto* l = new QLabel(QString::fromUtf8(en_ ? kLabels[k - 1].en : kLabels[k - 1].fr), data);
            l->setObjectName(QStringLiteral("Label%1").arg(k));
            l->setGeometry(10, 15 + 25 * k, 190, 20);
            auto* e = new QLineEdit(data);
            e->setObjectName(QLatin1String(kFieldNames[k]));
            e->setGeometry(210, 15 + 25 * k, 100, 21);
            fields_[k] = e;
            // k is captured by value because the loop variable no longer exists when the signal
            // arrives; it tells fieldChanged which slot to update.
            connect(e, &QLineEdit::textChanged, this, [this, k](const QString& t) { fieldChanged(k, t); });
        }
        // Read-only stops typing but not setText, so fillFromRecord can still write the factor.
        fields_[fFactor]->setReadOnly(true);
        {
            // The design text of the centre lengths, not a typed value.
            const QSignalBlocker b1(fields_[fCenSide]), b2(fields_[fCenTop]);
            // With signals unblocked this text would reach fieldChanged, which uses close_ before
            // that button is created and would paint the 0 as a refused value.
            fields_[fCenSide]->setText(QStringLiteral("0"));
            fields_[fCenTop]->setText(QStringLiteral("0"));
        }
        // Range and start value are set inside spin, before the connections below, so spun does
        // not run during construction.
        spinSide_ = spin(data, "cenlensideUpDown", 15 + 25 * fCenSide);
        spinTop_ = spin(data, "cenlentopUpDown", 15 + 25 * fCenTop);
        connect(spinTop_, &QSpinBox::valueChanged, this, [this](int p) { spun(true, p); });
        connect(spinSide_, &QSpinBox::valueChanged, this, [this](int p) { spun(false, p); });

        auto* folds = new QGroupBox(tr("folds", "plis"), this);
        folds->setObjectName(QStringLiteral("gpbfolds"));
        folds->setGeometry(650, 10, 240, 140);
        cumtop_ = readonly(folds, "edtcumtop", tr("cumul top/bot.", "cumul ht/bas"), 20);
        cumside_ = readonly(folds, "edtcumside", tr("cumul siders", "cumul côté"), 50);
        top1_ = readonly(folds, "edttop1", tr("top/bot. 1° fold", "ht/bas 1° pli"), 80);
        side1_ = readonly(folds, "edtside1", tr("side 1° fold", "côté 1° pli"), 110);

        auto* check = new QGroupBox(this);
        check->setObjectName(QStringLiteral("grpcheck"));
        check->setGeometry(650, 160, 240, 190);
        toler_ = readonly(check, "edttoler", tr("tolerance", "tolérance"), 20);
        chktop_ = readonly(check, "edtchkcenlentop", tr("top/bot.", "ht/bas"), 50);
        chkside_ = readonly(check, "edtchkcenlensid", tr("sides", "côté"), 80);
        deltatop_ = readonly(check, "edtdeltatop", QString(), 110);
        deltaside_ = readonly(check, "edtdeltaside", QString(), 140);
        auto* ribs = button(check, "btnribs", tr("ribs form", "formulaire plis"), 10, 160);
        ribs->resize(110, ribs->height()); // room for the French caption
        connect(ribs, &QPushButton::clicked, this, [this] { openRibs(); });

        auto* ldesc = new QLabel(QStringLiteral("description"), this);
        ldesc->setObjectName(QStringLiteral("lbldescription"));
        ldesc->setGeometry(10, 360, 100, 20);
        desc_ = new QLineEdit(this);
        desc_->setObjectName(QStringLiteral("edtdescription"));
        desc_->setGeometry(110, 360, 530, 21);

        auto* results = new QGroupBox(tr("plots to be made", "tracés à effectuer"), this);
        results->setObjectName(QStringLiteral("grbresults"));
        results->setGeometry(10, 390, 630, 150);
        selectAll_ = box(results, "ckbselectall",
                         tr("all select/unselect", "tout sélectioner/déselectionner"), 10, 20);
        selectAll_->resize(300, selectAll_->height()); // alone on its row
        const char* names[5] = {"ckbfrm4faces", "ckbfrm6faces", "ckbfrmcompact", "ckbribs", "ckbcompactribs"};
        const Texts texts[5] = {{"dev. form 4 faces", "forme dév. 4 faces"},
                                {"dev. form 6 faces", "forme dév. 6 faces"},
                                {"compact form", "forme compacte"},
                                {"developped ribs", "armature développée"},
                                {"compact ribs", "armature compact"}};
        for (int k = 0; k < 5; ++k) {
            // Three boxes fill the left column and two the right: k = 4 gives x = 10 + 200 * 1 =
            // 210 and y = 45 + 25 * 1 = 70.
            draw_[k] =
                box(results, names[k], tr(texts[k].en, texts[k].fr), 10 + 200 * (k / 3), 45 + 25 * (k % 3));
            // toggled also fires on setChecked, so drawings stays in step when the program ticks a
            // box. Box k writes slot k + 1; slot 6 is kept for the rib type.
            connect(draw_[k], &QCheckBox::toggled, this,
                    [k](bool on) { app().drawings[k + 1] = on ? 1 : 0; });
        }
        connect(selectAll_, &QCheckBox::toggled, this, [this](bool on) {
            for (QCheckBox* b : draw_) b->setChecked(on);
        });
        auto* ribtype = new QGroupBox(this);
        ribtype->setObjectName(QStringLiteral("rdgribtype"));
        ribtype->setParent(results);
        ribtype->setGeometry(420, 20, 200, 80);
        cutoff_ = new QRadioButton(tr("cut-off", "droit"), ribtype);
        cutoff_->setObjectName(QStringLiteral("rdgribtype0"));
        cutoff_->setGeometry(10, 15, 180, 20);
        pointed_ = new QRadioButton(tr("pointed", "en pointe"), ribtype);
        pointed_->setObjectName(QStringLiteral("rdgribtype1"));
        pointed_->setGeometry(10, 45, 180, 20);
        // setChecked does not emit clicked, so clearing the buttons inside ribTypeChosen does not
        // start it again.
        connect(cutoff_, &QRadioButton::clicked, this, [this] { ribTypeChosen(false); });
        connect(pointed_, &QRadioButton::clicked, this, [this] { ribTypeChosen(true); });

        auto* io = new QGroupBox(tr("files", "fichiers"), this);
        io->setObjectName(QStringLiteral("grpIO"));
        io->setGeometry(650, 360, 240, 80);
        auto* in = box(io, "ckbinfiles", tr("input", "entrée"), 10, 20);
        auto* out = box(io, "ckboutfiles", tr("output", "sortie"), 10, 45);
        // The box acts as a push button: its tick is removed before the file dialog opens, and
        // doing so emits no second clicked signal.
        connect(in, &QCheckBox::clicked, this, [this, in] {
            in->setChecked(false);
            readFile();
        });
        connect(out, &QCheckBox::clicked, this, [this, out] {
            out->setChecked(false);
            writeFile();
        });

        auto* help = button(this, "btnhelp", QStringLiteral("help"), 650, 560);
        auto* ok = button(this, "btnok", QStringLiteral("ok"), 10, 560);
        auto* cancel = button(this, "btncancel", tr("cancel", "annuler"), 100, 560);
        close_ = button(this, "btnclose", tr("close", "fermer"), 190, 560);
        // The buttons in the order they stand, left to right.
        setTabOrder(ok, cancel);
        setTabOrder(cancel, close_);
        setTabOrder(close_, help);
        connect(help, &QPushButton::clicked, this, [] { showBellowsHelp(app().lang); });
        connect(ok, &QPushButton::clicked, this, [this] { checkAll(); });
        // These codes become the return value of runBellowsApp: 2 for cancel, 1 for close.
        connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
        connect(close_, &QPushButton::clicked, this, [this] { done(1); });

        // The initial state.
        desc_->setText(callerDescription + QStringLiteral(" ; ") +
                       QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
        // The generated placeholder is remembered so that checkAll can refuse it when left
        // unchanged; its length alone could otherwise let it pass.
        app().proposed = desc_->text();
        close_->setEnabled(false);
        // The connection already exists, so this tick also stores 1 in drawings[1].
        draw_[0]->setChecked(true);
        toler_->setText(QStringLiteral("3"));
    }

  protected:
    // The close box ends the window as "annuler" does.
    void closeEvent(QCloseEvent* e) override {
        // The usual handling would end the dialog with result 0, for which runBellowsApp leaves
        // the caller's result unfilled; done(2) gives the code of the cancel button instead.
        e->ignore();
        done(2);
    }

  private:
    QSpinBox* spin(QWidget* parent, const char* name, int y) {
        auto* s = new QSpinBox(parent);
        s->setObjectName(QLatin1String(name));
        s->setGeometry(320, y, 60, 21);
        // At 0.25 per step, ten steps either way move a centre length by at most 2.5.
        s->setRange(-10, 10);
        s->setValue(0);
        return s;
    }
    QLineEdit* readonly(QWidget* parent, const char* name, const QString& label, int y) {
        auto* l = new QLabel(label, parent);
        l->setGeometry(10, y, 120, 20);
        auto* e = new QLineEdit(parent);
        e->setObjectName(QLatin1String(name));
        e->setGeometry(130, y, 100, 21);
        e->setReadOnly(true);
        return e;
    }
    static QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y) {
        auto* b = new QPushButton(text, parent);
        b->setObjectName(QLatin1String(name));
        // The window names no default button: Return in a value field or the
        // camera list must not press "ribs form", the first button made.
        b->setAutoDefault(false);
        b->setGeometry(x, y, 85, 25);
        return b;
    }
    static QCheckBox* box(QWidget* parent, const char* name, const QString& text, int x, int y) {
        auto* b = new QCheckBox(text, parent);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(x, y, 195, 20);
        return b;
    }

    // A value field changed: mended, remembered, validated and coloured.
    void fieldChanged(int k, const QString& typed) {
        // setText emits textChanged at once, so writing the mended text back would call this
        // method again from within itself without the guard.
        if (inField_) return;
        // A change makes the last check out of date, so the user has to press ok again before
        // closing.
        close_->setEnabled(false);
        AppState& s = app();
        if (typed.isEmpty()) {
            s.validated[k] = 0; // an emptied field no longer holds a value
            return;
        }
        const QString text = mendDecimal(typed);
        // The text is kept even if it is refused below; writeFile passes these texts on beside the
        // record.
        s.texts[k] = text;
        double v = 0;
        // Zero and negative numbers are refused like unreadable text. A 0 in validated can
        // therefore mean "no valid value", which checkAll relies on.
        bool ok = readSystemNumber(text, v) && v > 0;
        // The number of folds must also be whole: 12 passes, 12.5 does not.
        if (k == fFolds) ok = ok && v == std::trunc(v);
        if (ok) {
            s.validated[k] = static_cast<float>(v);
            inField_ = true;
            // Only an accepted entry is rewritten; a refused one stays as typed so that the user
            // can go on editing it.
            if (fields_[k]->text() != text) fields_[k]->setText(text);
            inField_ = false;
            paint(fields_[k], bellowsGreen);
            // Only the fold count's own code is cleared; one left by another check stays.
            if (k == fFolds && s.error == 1) s.error = 0;
            // A typed centre length is the new base of its spin button.
            if (!spinning_ && k == fCenTop) bellows().worktop = baseTop_ = s.validated[k];
            if (!spinning_ && k == fCenSide) bellows().workside = baseSide_ = s.validated[k];
        } else {
            s.validated[k] = 0;
            paint(fields_[k], bellowsLightRed);
            if (k == fFolds) s.error = 1;
        }
    }
    // When the text differs from the one shown, setText leads to fieldChanged, so the value is
    // validated, remembered and painted like a typed one. An identical text triggers nothing.
    void setField(int k, double v) { fields_[k]->setText(generalNumber(v)); }

    void fillFromRecord() {
        const BellowsData& d = bellows();
        const BellowsRecord& r = d.current;
        setField(fFocal, r.focal);
        setField(fFront, r.frontwidth);
        setField(fRearW, r.rearwidth);
        setField(fRearH, r.rearheight);
        fields_[fFolds]->setText(QString::number(r.folds));
        setField(fInterSides, r.intersides);
        setField(fGap, r.gap);
        setField(fCenTop, r.centop);
        setField(fCenSide, r.censide);
        setField(fExtraTop, r.extratop);
        setField(fExtraSide, r.extraside);
        // The factor is rounded for display, 1.23456 to "1.235", and checkAll later reads it back
        // from this text.
        fields_[fFactor]->setText(threeDecimals(r.extfactor));
        // The bases are set here as well because fieldChanged leaves them alone when a centre
        // length is refused or its text did not change.
        baseTop_ = r.centop;
        baseSide_ = r.censide;
    }

    // Rows 0 and 1 load presets 1 and 2, row 6 loads preset 0, and the other rows change nothing.
    // The record must be loaded before fillFromRecord, which reads it.
    void chooseCamera(int row) {
        if (row == 0 || row == 1) {
            applypreset(row + 1);
            fillFromRecord();
            // A camera's own description (its name and the date) is one the
            // check takes: only the caller's placeholder must be replaced.
            desc_->setText(bellows().proposedDescription);
            copyOutputTables();
            showFoldCheck();
        } else if (row == 6) {
            BellowsData& d = bellows();
            d.current = presetRecord(0);
            recalcfolds(d.current, d.tables);
            // Cleared before the fields are filled, since fieldChanged sets the working lengths
            // again from a centre length it accepts.
            d.worktop = d.workside = 0;
            fillFromRecord();
            copyOutputTables();
        }
    }

    // The fold check with its colours on the centre and extra lengths.
    bool showFoldCheck() {
        const BellowsData& d = bellows();
        const BellowsRecord& r = d.current;
        cumtop_->setText(generalNumber(d.tables.toptotal));
        cumside_->setText(generalNumber(d.tables.sidetotal));
        top1_->setText(generalNumber(r.top[1].value));
        side1_->setText(generalNumber(r.side[1].value));
        const FoldCheck f = foldcheck(r, d.tables);
        // These colours replace those given by fieldChanged, so the fold check has to come after
        // the fields are filled.
        paint(fields_[fCenTop], f.top ? bellowsGreen : bellowsLightRed);
        paint(fields_[fCenSide], f.side ? bellowsGreen : bellowsLightRed);
        paint(fields_[fExtraTop], f.extratop ? bellowsGreen : bellowsLightRed);
        paint(fields_[fExtraSide], f.extraside ? bellowsGreen : bellowsLightRed);
        return f.ok();
    }

    bool showCoherence() {
        const BellowsData& d = bellows();
        // The working lengths are passed beside the record because the spin buttons move them
        // without touching the record.
        const Coherence c = coherencecheck(d.current, d.worktop, d.workside);
        chktop_->setText(threeDecimals(c.etop));
        chkside_->setText(threeDecimals(c.eside));
        paint(chktop_, c.ok ? bellowsGreen : bellowsLightRed);
        paint(chkside_, c.ok ? bellowsGreen : bellowsLightRed);
        // A pass locks the centre lengths against typing and a failure opens them again. The spin
        // buttons work in both cases, as setText ignores the read-only state.
        fields_[fCenTop]->setReadOnly(c.ok);
        fields_[fCenSide]->setReadOnly(c.ok);
        // The code waits in the shared state until checkAll turns it into a message.
        if (!c.ok) app().error = 10;
        return c.ok;
    }

    // The offset is counted from a fixed base, not from the field: with base 100, position -3
    // gives -0.75 and 99.25. Going from position 1 to 2 gives 100.25, then 100.5.
    void spun(bool top, int position) {
        const float delta = 0.25f * static_cast<float>(position);
        const float value = (top ? baseTop_ : baseSide_) + delta;
        (top ? bellows().worktop : bellows().workside) = value;
        // Tells fieldChanged that this text was not typed. It would otherwise make 100.25 the new
        // base, and position 2 would give 100.75 instead of 100.5.
        spinning_ = true;
        setField(top ? fCenTop : fCenSide, value);
        spinning_ = false;
        // fieldChanged has just painted an accepted value green, so silver must be applied
        // afterwards to show.
        paint(fields_[top ? fCenTop : fCenSide], bellowsSilver);
        (top ? deltatop_ : deltaside_)->setText(generalNumber(delta));
        showCoherence();
    }

    // Choosing a rib type also ticks the ribs that belong to the chosen forms: box 0 brings box 3
    // and box 2 brings box 4. The user may then refuse, which undoes both the ticks and the
    // choice.
    void ribTypeChosen(bool pointed) {
        app().drawings[6] = pointed ? 1 : 0;
        // Noted before the boxes are ticked, so that a refusal clears only those ticked by this
        // call and keeps the ones the user had already set.
        QCheckBox* justChecked[2] = {nullptr, nullptr};
        if (draw_[0]->isChecked() && !draw_[3]->isChecked()) justChecked[0] = draw_[3];
        if (draw_[2]->isChecked() && !draw_[4]->isChecked()) justChecked[1] = draw_[4];
        if (draw_[0]->isChecked()) draw_[3]->setChecked(true);
        if (draw_[2]->isChecked()) draw_[4]->setChecked(true);
        rt::MessageRequest r;
        r.lang = app().lang;
        r.text = QStringLiteral("Ribs have been automatically set in accordance with the type of structure.");
        r.caption = QStringLiteral("Zelm-Curvano");
        r.widthHint = static_cast<int16_t>(r.text.size());
        r.style = {'b', 'd', 'a', 'a'};
        if (rt::messageSeam().ask(r) != rt::btnOK) {
            for (QCheckBox* b : justChecked)
                if (b) b->setChecked(false);
            // Qt does not let the checked button of an auto-exclusive group be unchecked, so
            // exclusivity is lifted while both are cleared and then restored.
            cutoff_->setAutoExclusive(false);
            pointed_->setAutoExclusive(false);
            cutoff_->setChecked(false);
            pointed_->setChecked(false);
            cutoff_->setAutoExclusive(true);
            pointed_->setAutoExclusive(true);
            // Cut-off is stored as 0 too, so a refused choice and cut-off look the same to the
            // caller.
            app().drawings[6] = 0;
        }
    }

    // Totals, first folds and extra lengths are read again once the editor returns, because it
    // works on the same shared bellows data as this form.
    void openRibs() {
        runRibsEditor(app().lang);
        const BellowsData& d = bellows();
        const BellowsRecord& r = d.current;
        cumtop_->setText(generalNumber(d.tables.toptotal));
        cumside_->setText(generalNumber(d.tables.sidetotal));
        top1_->setText(generalNumber(r.top[1].value));
        side1_->setText(generalNumber(r.side[1].value));
        // The extra length is half a gap plus the first fold: a gap of 4 and a first fold of 10
        // give 12. checkAll tests the same relation.
        setField(fExtraTop, r.gap / 2.0 + r.top[1].value);
        setField(fExtraSide, r.gap / 2.0 + r.side[1].value);
    }

    // Empty or unreadable text counts as 0, so the record gets a defined number even for a field
    // that failed validation.
    double fieldValue(int k) const {
        double v = 0;
        return readSystemNumber(fields_[k]->text(), v) ? v : 0.0;
    }

    // The run does not stop at a failure, so one press reports the problems together. The fields
    // are copied into the record before the coherence and fold checks, which read it.
    void checkAll() {
        AppState& s = app();
        int passed = 0;
        paint(fields_[fCenTop], bellowsBlue);
        paint(fields_[fCenSide], bellowsBlue);
        for (int k = 1; k <= bellowsParamCount; ++k) {
            // The factor cannot be typed, so it is neither checked nor counted.
            if (k == fFactor) continue;
            if (s.validated[k] > 0) {
                ++passed;
            } else {
                s.error = 2;
                notice(said("field not validated :", "champ non validé :") + QString::number(k));
            }
        }
        const QString description = desc_->text();
        // At least eleven characters are needed, and the untouched placeholder is refused whatever
        // its length.
        if (description.size() > 10 && description != s.proposed) {
            ++passed;
        } else {
            // Added, not assigned, so two problems share one message: 0 + 3 = 3 for the
            // description alone, 2 + 3 = 5 when a value field failed too.
            s.error = static_cast<int16_t>(s.error + 3);
            notice(said("field not validated :description", "champ non validé :description"));
        }
        BellowsData& d = bellows();
        BellowsRecord& r = d.current;
        r.focal = static_cast<float>(fieldValue(fFocal));
        r.extfactor = static_cast<float>(fieldValue(fFactor));
        r.frontwidth = static_cast<float>(fieldValue(fFront));
        r.rearwidth = static_cast<float>(fieldValue(fRearW));
        r.rearheight = static_cast<float>(fieldValue(fRearH));
        bool intOk = false;
        const int n = fields_[fFolds]->text().trimmed().toInt(&intOk);
        // The count is held within the fold tables, whose last index is maxFolds; text that is not
        // an integer gives 0.
        r.folds = intOk ? std::clamp(n, 0, maxFolds) : 0;
        r.intersides = static_cast<float>(fieldValue(fInterSides));
        r.gap = static_cast<float>(fieldValue(fGap));
        r.censide = static_cast<float>(fieldValue(fCenSide));
        r.centop = static_cast<float>(fieldValue(fCenTop));
        r.extraside = static_cast<float>(fieldValue(fExtraSide));
        r.extratop = static_cast<float>(fieldValue(fExtraTop));
        const int semi = description.indexOf(QLatin1Char(';'));
        // The name is the part before the first semicolon: "studio ; noon" gives "studio " with
        // its blank. Without a semicolon the whole text serves, and either way it is cut to 25
        // characters.
        r.name = (semi < 0 ? description : description.left(semi)).left(25);
        copyOutputTables();
        if (showCoherence())
            ++passed;
        else
            notice(said("field not validated :maxtoldif", "champ non validé :maxtoldif"));
        if (showFoldCheck()) ++passed;
        // The displayed texts are compared, so showFoldCheck must have refreshed the totals first.
        // This comparison and the three after it set a code and show a notice but leave passed
        // alone; the last gap found decides the final message.
        if (cumtop_->text() != fields_[fCenTop]->text()) {
            notice(said("Gap between the fold lengths of the top/bottom sections",
                        "Ecart des longueurs de plis sections haut/bas"));
            s.error = 101;
        }
        if (cumside_->text() != fields_[fCenSide]->text()) {
            notice(said("Gap between the fold lengths of the side sections",
                        "Ecart des longueurs de plis sections côtés"));
            s.error = 102;
        }
        // Both sides come from floating-point values, hence a comparison by nearness instead of
        // equality.
        if (!nearlyequal(r.extratop, r.gap / 2.0 + r.top[1].value)) {
            notice(said("Gap in the length of the 1st fold of the top/bottom sections",
                        "Ecart de la longueur du 1° pli des sections haut/bas"));
            s.error = 103;
        }
        if (!nearlyequal(r.extraside, r.gap / 2.0 + r.side[1].value)) {
            notice(said("Gap in the length of the 1st fold of the side sections",
                        "Ecart de la longueur du 1° pli des sections côtés"));
            s.error = 104;
        }
        // 14 is the eleven value fields without the factor, plus the description, the coherence
        // check and the fold check. Adding a field or a check means changing this number.
        close_->setEnabled(passed == 14);
        notice(errorText(s.error, en_));
        // Cleared once the message is shown, so that this press leaves no code for the next one.
        s.error = 0;
    }

    // The checks speak the user's language.
    QString said(const char* en, const char* fr) const { return QString::fromUtf8(en_ ? en : fr); }

    // Static, so the language comes in as an argument. Code 5 is the sum of 2 and 3 formed in
    // checkAll, and the four gap codes share one text.
    static QString errorText(int code, bool en) {
        auto said = [en](const char* e, const char* f) { return QString::fromUtf8(en ? e : f); };
        switch (code) {
        case 0:
            return said("All the values are taken into account",
                        "Toutes les valeurs sont bien prises en compte");
        case 1:
            return said("the number of folds must be a positive integer",
                        "le nombre de plis doit être entier positif");
        case 2:
            return said("some values are to be corrected/filled in",
                        "certaines valeurs sont à corriger/renseigner");
        case 3:
            return said("A description of more than 10 characters must be given",
                        "Une description de plus de 10 doit être donnée");
        case 5:
            return said(
                "A description of more than 10 characters must be given and missing information filled in",
                "Une description de plus de 10 caractères doit être donnée et des informations "
                "manquantes à renseigner");
        case 10:
            return said(
                "The maximum tolerance is exceeded as to the coherence of the length data : please try to "
                "bring the values closer",
                "La tolérance maximum est dépassée en ce qui concerne la cohérence des données "
                "de longueur : veuillez essayer de rendre les valeurs plus proches SVP");
        case 101:
        case 102:
        case 103:
        case 104:
            return said("The fold values differ in detail and in total, check them with the ribform button",
                        "Les valeurs des plis sont différentes en détail et en cumul, vérifiez au moyen du "
                        "bouton ribform");
        default: return said("unlisted error", "erreur non répertoriée");
        }
    }

    QString drawingsFolder() const {
        int16_t number = 0;
        std::array<int16_t, codestrSize> text{};
        // readkey fills a number as well as a text; only the text is used, as the starting folder
        // of both file dialogs.
        readkey(0, 7, &number, text.data());
        return pathFromCodes(text.data());
    }

    void writeFile() {
        rt::FileRequest q;
        q.kind = rt::FileRequest::Save;
        q.title = QString::fromUtf8("sauvegarde des paramêtres de soufflet : ");
        q.filter = QStringLiteral("fichiers texte|*.txt|fichiers non définis|*.*");
        q.initDir = drawingsFolder();
        q.fileName = QStringLiteral("myparams.txt");
        const rt::FileReply a = rt::fileSeam().ask(q);
        if (a.cancelled || a.path.isEmpty()) return;
        QString path = a.path;
        // "myparams" becomes "myparams.txt", while a name that already has a suffix, such as
        // "myparams.dat", is kept.
        if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".txt");
        const BellowsData& d = bellows();
        // Typed values enter current in checkAll, whereas app().texts follows non-empty field
        // changes at once, so before ok is pressed the two can differ.
        const QByteArray text =
            bellowsParamsText(d.current, d.tables, app().texts, QDateTime::currentDateTime());
        // A failed write is reported with its path and the form stays open; the exception must not
        // travel out through Qt's signal handling.
        try {
            rt::replaceFile(path, text);
        } catch (const rt::Error& e) { notice(e.description() + QStringLiteral(" : ") + path, true); }
    }

    void readFile() {
        rt::FileRequest q;
        q.kind = rt::FileRequest::Open;
        q.filter = QStringLiteral("fichiers texte|*.txt|tous fichiers|*.*|");
        q.initDir = drawingsFolder();
        const rt::FileReply a = rt::fileSeam().ask(q);
        // Cancelling, an empty path and a missing file end quietly; a file that exists but cannot
        // be opened is reported below.
        if (a.cancelled || a.path.isEmpty() || !QFileInfo::exists(a.path)) return;
        QFile f(a.path);
        if (!f.open(QIODevice::ReadOnly)) {
            // The qualifier matters: a bare errorText would find the form's own table of check
            // messages.
            notice(rt::errorText(75) + QStringLiteral(" : ") + a.path, true);
            return;
        }
        const QByteArray text = f.readAll();
        f.close();
        // Setting the field texts sends the file's values through the same validation and
        // colouring as typed ones. Index 0 must not occur, since that slot of fields_ is null.
        readBellowsParams(text, [this](int k, const QString& t) { fields_[k]->setText(t); });
        BellowsData& d = bellows();
        // Working lengths and bases are taken from the record last, replacing what fieldChanged
        // stored while the fields were being set.
        d.worktop = d.current.centop;
        d.workside = d.current.censide;
        baseTop_ = d.current.centop;
        baseSide_ = d.current.censide;
        showFoldCheck();
    }

    bool en_ = false;
    bool inField_ = false, spinning_ = false;
    // Centre lengths from which spun counts its offsets; they move when a length is typed or
    // loaded, not when it is spun.
    float baseTop_ = 0, baseSide_ = 0;
    QListWidget* cameras_;
    // Slot 0 stays null so that the Field values index the array directly.
    std::array<QLineEdit*, bellowsParamCount + 1> fields_{};
    QSpinBox *spinTop_, *spinSide_;
    QLineEdit *cumtop_, *cumside_, *top1_, *side1_;
    QLineEdit *toler_, *chktop_, *chkside_, *deltatop_, *deltaside_;
    QLineEdit* desc_;
    QCheckBox* selectAll_;
    std::array<QCheckBox*, 5> draw_{};
    QRadioButton *cutoff_, *pointed_;
    QPushButton* close_;
};

} // namespace

int32_t runBellowsApp(int16_t lang, const QString& description, BellowsResult& out) {
    AppState& s = app();
    s.lang = lang;
    // Reset before the form exists: its constructor ticks the first drawing, and clearing
    // afterwards would lose that choice.
    s.drawings = {};
    s.validated = {};
    s.error = 0;
    AppForm form(description);
    const int result = execDialog(form, QStringLiteral("bellows application"));
    // Close and cancel, 1 and 2, both go on to fill out; the caller tells them apart by the
    // returned value.
    if (result < 1) return 0;
    // A field that was refused or emptied is returned as 0.
    for (int k = 1; k <= bellowsParamCount; ++k) out.params[k] = s.validated[k];
    for (int k = 1; k <= maxFolds; ++k) {
        out.top[k] = s.outtop[k];
        out.side[k] = s.outside[k];
    }
    // Looked up by object name: renaming "edtdescription" in the constructor would make findChild
    // return null here.
    out.description = form.findChild<QLineEdit*>(QStringLiteral("edtdescription"))->text();
    for (int k = 1; k <= 6; ++k) out.drawings[k] = s.drawings[k];
    return result;
}

} // namespace dorvik

using namespace dorvik;

// The caller's arrays are one-based: params needs bellowsParamCount + 1 elements, each fold table
// maxFolds + 1 and drawings 7, with slot 0 left unwritten. A null pointer for one of these skips
// that output.
DORVIK_API int32_t bboxb(int16_t lang, int16_t, float* params, float* topfolds, float* sidefolds,
                         int16_t* description, int16_t* drawings) {
    setLastLang(lang);
    return guarded<int32_t>(0, [&]() -> int32_t {
        BellowsResult r;
        // description serves both ways: it is read here for the placeholder and overwritten below
        // with the text the user left in the form.
        const int32_t result = runBellowsApp(lang, fromcodestr(description), r);
        // With no result the caller's arrays and description stay as they were.
        if (result < 1) return result;
        if (params)
            for (int k = 1; k <= bellowsParamCount; ++k) params[k] = r.params[k];
        if (topfolds)
            for (int k = 1; k <= maxFolds; ++k) topfolds[k] = r.top[k];
        if (sidefolds)
            for (int k = 1; k <= maxFolds; ++k) sidefolds[k] = r.side[k];
        if (description) tocodestr(r.description, description);
        if (drawings)
            for (int k = 1; k <= 6; ++k) drawings[k] = r.drawings[k];
        return result;
    });
}
