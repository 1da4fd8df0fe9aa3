/*
 * Runs a modal dialog whose list rows are the working copy of the fold values. The rows are filled
 * from the current BellowsRecord and changed as text by the normal and special buttons. The "ok"
 * button parses them back into the record, recalculates the tables and, once each row reads as a
 * number, enables "close". Rib k is row k - 1 of a list and slot k of a fold array. The record in
 * bellows() is edited in place and no copy is kept, so "cancel" takes back nothing already
 * written.
 */
#include "dorvik6/ribseditor.h"

#include "dorvik6/bellows.h"
#include "dorvik6/bellowsfile.h"
#include "dorvik6/boundary.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/notice.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <cmath>

namespace dorvik {

namespace {

// The lowest byte is red, the reverse of QRgb, so the colour is split by hand: ribRed, 0x0000FF,
// becomes QColor(255, 0, 0). Starting from the field's own palette leaves its other roles as they
// are.
void paint(QLineEdit* e, uint32_t bgr) {
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    e->setPalette(p);
}

QLineEdit* field(QWidget* parent, const char* name, int x, int y, int w = 70) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y, w, 21);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y) {
    auto* b = new QPushButton(text, parent);
    // The form names no default button: Return in a value box presses none.
    b->setAutoDefault(false);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, 75, 25);
    return b;
}

// The first colon must stand right before the value, because readBack parses whatever follows it:
// "Rib3 (in) : 12" yields " 12". Plain and special folds of one direction look alike here; the
// difference is kept only in the fold's type.
QString ribLine(int k, int kind, const QString& value) {
    const QString head = QStringLiteral("Rib%1").arg(k);
    if (kind == foldOut || kind == foldSpecialOut) return head + QStringLiteral(" (out) : ") + value;
    if (kind == foldIn || kind == foldSpecialIn) return head + QStringLiteral(" (in) : ") + value;
    return head + QStringLiteral(" (n/a) : ") + value;
}

class RibsForm : public QDialog {
  public:
    explicit RibsForm(int16_t lang) : en_(lang == 65) {
        setObjectName(QStringLiteral("Tribfrm"));
        setWindowTitle(en_ ? QStringLiteral("Width of ribs") : QStringLiteral("Largeurs des plis"));
        setToolTip(en_ ? QStringLiteral("This form defines/edits the values of the ribs")
                       : QStringLiteral("Ce formulaire modifie/définit les largeurs des plis"));
        resize(720, 520);
        auto* lt = new QLabel(en_ ? QStringLiteral("top ribs") : QStringLiteral("plis haut/bas"), this);
        lt->setObjectName(QStringLiteral("lbltopribs"));
        lt->setGeometry(10, 5, 200, 20);
        auto* ls = new QLabel(en_ ? QStringLiteral("side ribs") : QStringLiteral("plis droite/gauche"), this);
        ls->setObjectName(QStringLiteral("lblsidribs"));
        ls->setGeometry(220, 5, 200, 20);
        top_ = new QListWidget(this);
        top_->setObjectName(QStringLiteral("Lbtopribs"));
        top_->setGeometry(10, 25, 200, 400);
        side_ = new QListWidget(this);
        side_->setObjectName(QStringLiteral("Lbsidribs"));
        side_->setGeometry(220, 25, 200, 400);

        auto* normal =
            new QGroupBox(en_ ? QStringLiteral("normal values") : QStringLiteral("valeurs normales"), this);
        normal->setObjectName(QStringLiteral("grpnormal"));
        normal->setGeometry(430, 20, 280, 110);
        normal->setToolTip(
            en_ ? QStringLiteral(
                      "Use these fields to define/edit the normal values of the ribs\r\n(by definition "
                      "side & top have identical normal values)")
                : QStringLiteral(
                      "Utilisez ces champs pour définir/modifier la valeur normale des plis\r\n(par "
                      "définition side & top ont des valeurs normales identiques)"));
        topin_ = field(normal, "edttopin", 10, 25);
        topout_ = field(normal, "edttopout", 90, 25);
        sidein_ = field(normal, "edtsidein", 10, 55);
        sideout_ = field(normal, "edtsideout", 90, 55);
        normok_ = button(normal, "btnnormok", QStringLiteral("ok"), 180, 40);
        normok_->setEnabled(false);
        // Each pair is wired both ways, so either box drives the other. The lambdas capture the
        // pointers by value, so both boxes must exist before these calls.
        pairUp(topin_, sidein_);
        pairUp(topout_, sideout_);
        pairUp(sidein_, topin_);
        pairUp(sideout_, topout_);
        connect(normok_, &QPushButton::clicked, this, [this] { applyNormal(); });

        special_ =
            new QGroupBox(en_ ? QStringLiteral("special values") : QStringLiteral("valeurs spéciales"), this);
        special_->setObjectName(QStringLiteral("grpspecial"));
        special_->setGeometry(430, 140, 280, 120);
        special_->setToolTip(
            en_ ? QStringLiteral("Use these fields to define/edit the special values of the ribs")
                : QStringLiteral("utilisez ces champs pour définir/modifier les valeurs "
                                 "particulières des plis"));
        auto* ln = new QLabel(en_ ? QStringLiteral("number") : QStringLiteral("numéro"), special_);
        ln->setObjectName(QStringLiteral("lblnumero"));
        ln->setGeometry(10, 20, 70, 18);
        auto* lv = new QLabel(en_ ? QStringLiteral("value") : QStringLiteral("valeur"), special_);
        lv->setObjectName(QStringLiteral("lblvalue"));
        lv->setGeometry(90, 20, 70, 18);
        topnum_ = field(special_, "edtspetopnum", 10, 40);
        topval_ = field(special_, "edtspetopval", 90, 40);
        sidenum_ = field(special_, "edtspesidnum", 10, 75);
        sideval_ = field(special_, "edtspesidval", 90, 75);
        // The zeros go in before the handlers are connected, so filling the boxes triggers no
        // check. Number 0 means that no rib is chosen, and applySpecial ignores it.
        for (QLineEdit* e : {topnum_, topval_, sidenum_, sideval_}) e->setText(QStringLiteral("0"));
        for (QLineEdit* e : {topnum_, sidenum_})
            connect(e, &QLineEdit::textChanged, this, [this, e] { checkNumber(e); });
        for (QLineEdit* e : {topval_, sideval_})
            connect(e, &QLineEdit::textChanged, this, [this, e] { checkValue(e); });
        auto* spetop = button(special_, "btnspetop", QStringLiteral("ok"), 180, 38);
        auto* speside = button(special_, "btnspeside", QStringLiteral("ok"), 180, 73);
        connect(spetop, &QPushButton::clicked, this, [this] { applySpecial(true); });
        connect(speside, &QPushButton::clicked, this, [this] { applySpecial(false); });

        auto* coh = new QGroupBox(QStringLiteral("coherence"), this);
        coh->setObjectName(QStringLiteral("grpcoherence"));
        coh->setGeometry(430, 270, 280, 90);
        auto* lh = new QLabel(QStringLiteral("horiz."), coh);
        lh->setGeometry(10, 25, 50, 18);
        auto* lvv = new QLabel(QStringLiteral("vertic."), coh);
        lvv->setGeometry(10, 55, 50, 18);
        horizreq_ = field(coh, "edthorizreq", 70, 25);
        horizobt_ = field(coh, "edthorizobt", 150, 25);
        verticreq_ = field(coh, "edtverticreq", 70, 55);
        verticobt_ = field(coh, "edtverticobt", 150, 55);
        for (QLineEdit* e : {horizreq_, horizobt_, verticreq_, verticobt_}) e->setReadOnly(true);

        auto* grid =
            new QLabel(en_ ? QStringLiteral("Grid of values") : QStringLiteral("Grille des valeurs"), this);
        grid->setObjectName(QStringLiteral("ribdatagrid"));
        grid->setGeometry(10, 430, 200, 18);
        auto* reset = button(this, "btnreset", QStringLiteral("reset"), 10, 480);
        reset->setToolTip(en_ ? QStringLiteral("reset ribs to initial values")
                              : QStringLiteral("remet aux valeurs initiales"));
        auto* clear =
            button(this, "btnclear", en_ ? QStringLiteral("clear") : QStringLiteral("effacer"), 95, 480);
        clear->setToolTip(en_ ? QStringLiteral("clear all rib values")
                              : QStringLiteral("efface toutes les valeurs"));
        auto* ok = button(this, "btnok", QStringLiteral("ok"), 180, 480);
        auto* cancel =
            button(this, "btncancel", en_ ? QStringLiteral("cancel") : QStringLiteral("annuler"), 265, 480);
        close_ = button(this, "btnclose", en_ ? QStringLiteral("close") : QStringLiteral("fermer"), 350, 480);
        auto* help = button(this, "btnhelp", QStringLiteral("help"), 435, 480);
        close_->setEnabled(false);
        connect(reset, &QPushButton::clicked, this, [this] { resetLists(); });
        connect(clear, &QPushButton::clicked, this, [this] { clearLists(); });
        connect(ok, &QPushButton::clicked, this, [this] { readBack(); });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        connect(close_, &QPushButton::clicked, this, &QDialog::accept);
        connect(help, &QPushButton::clicked, this, [this] { showHelp(); });
        // Has to come last: it fills the lists and the coherence boxes, whose pointers are unset
        // until the lines above have run.
        resetLists();
    }

  private:
    // Asks the current record afresh at each call. The fold arrays have maxFolds + 1 entries and
    // slot 0 is not used here, so the loops from 1 to n() rely on foldCount staying at or below
    // maxFolds.
    int n() const { return foldCount(bellows().current); }

    // A normal value: stored and copied to its twin when it reads as a number.
    void pairUp(QLineEdit* e, QLineEdit* twin) {
        connect(e, &QLineEdit::textChanged, this, [this, e, twin](const QString& text) {
            double v = 0;
            if (!readSystemNumber(text, v)) {
                paint(e, ribRed);
                e->setText(QStringLiteral("0"));
                return;
            }
            paint(e, ribGreen);
            // Counts changes, not boxes. Typing "12" into an empty topin_ first gives "1", counted
            // here and again by the twin, then "12", counted twice more: that makes 4 and enables
            // the button.
            ++accepted_;
            // The twin's handler writes the same text back, but QLineEdit emits textChanged only
            // when the text differs, so the exchange ends there.
            twin->setText(text);
            if (accepted_ > 3) normok_->setEnabled(true);
        });
    }
    // Text that is no number counts as 0. Both values compared in applySpecial come through here,
    // so equal entries are rounded to the same float and compare equal.
    static float valueOf(QLineEdit* e) {
        double v = 0;
        return readSystemNumber(e->text(), v) ? static_cast<float>(v) : 0.0f;
    }

    // Takes out minus in from the tables at the last fold, n(). The callers run recalcfolds first;
    // otherwise the boxes would show the result of the earlier values.
    void fillObtained() {
        const BellowsData& d = bellows();
        const int k = n();
        horizobt_->setText(generalNumber(d.tables.sideout[k] - d.tables.sidein[k]));
        verticobt_->setText(generalNumber(d.tables.topout[k] - d.tables.topin[k]));
    }

    // Rebuilds the rows from the record, which drops edits that exist only as row text. Values
    // stored by "ok" are in the record by then, so a later reset shows those.
    void resetLists() {
        BellowsData& d = bellows();
        const BellowsRecord& r = d.current;
        top_->clear();
        side_->clear();
        for (int k = 1; k <= n(); ++k) {
            top_->addItem(ribLine(k, foldKind(r.top[k].type), generalNumber(r.top[k].value)));
            side_->addItem(ribLine(k, foldKind(r.side[k].type), generalNumber(r.side[k].value)));
        }
        // The difference in width is shared by two opposite sides: a rear width of 200 and a front
        // width of 100 ask for 50.
        horizreq_->setText(generalNumber((r.rearwidth - r.frontwidth) / 2.0));
        verticreq_->setText(generalNumber((r.rearheight - r.frontwidth) / 2.0));
        recalcfolds(r, d.tables);
        fillObtained();
    }

    // Blanks the values but keeps a row for each rib, because applyNormal and applySpecial only
    // rewrite rows that exist. The record stays as it is until "ok".
    void clearLists() {
        top_->clear();
        side_->clear();
        for (int k = 1; k <= n(); ++k) {
            top_->addItem(QStringLiteral("Rib%1 : ").arg(k));
            side_->addItem(QStringLiteral("Rib%1 : ").arg(k));
        }
    }

    // Rewrites the rows of plain in and out folds; the other kinds keep their text. The kind comes
    // from the record, not from the row, so a rib that applySpecial has just marked special is
    // spared.
    void applyNormal() {
        const BellowsRecord& r = bellows().current;
        const QString in = generalNumber(valueOf(topin_)), out = generalNumber(valueOf(topout_));
        auto apply = [&](QListWidget* list, const std::array<Fold, maxFolds + 1>& folds) {
            for (int k = 1; k <= n() && k <= list->count(); ++k) {
                const int kind = foldKind(folds[k].type);
                if (kind == foldOut) list->item(k - 1)->setText(ribLine(k, kind, out));
                if (kind == foldIn) list->item(k - 1)->setText(ribLine(k, kind, in));
            }
        };
        apply(top_, r.top);
        apply(side_, r.side);
        special_->setEnabled(true);
    }

    // Runs on each change, so an emptied box turns into "0" at once; typing 5 after it gives "05",
    // which toInt reads as 5. The setText call re-enters this handler, but "0" passes the test and
    // the recursion stops.
    void checkNumber(QLineEdit* e) {
        bool ok = false;
        const int v = e->text().trimmed().toInt(&ok);
        if (!ok || v > n() || v < 0) e->setText(QStringLiteral("0"));
    }
    void checkValue(QLineEdit* e) {
        double v = 0;
        if (readSystemNumber(e->text(), v)) {
            e->setPalette(QPalette());
            return;
        }
        // Reset first, then paint: setText runs this handler again for "0", which is accepted and
        // restores the default palette. In the other order that inner call would wipe out the red.
        e->setText(QStringLiteral("0"));
        paint(e, ribRed);
    }

    void applySpecial(bool top) {
        QLineEdit* num = top ? topnum_ : sidenum_;
        QLineEdit* val = top ? topval_ : sideval_;
        bool ok = false;
        const int k = num->text().trimmed().toInt(&ok);
        if (!ok || k < 1 || k > n()) return;
        const float v = valueOf(val);
        QListWidget* list = top ? top_ : side_;
        if (k <= list->count())
            list->item(k - 1)->setText(QStringLiteral("Rib%1 : ").arg(k) + generalNumber(v));
        num->setText(QStringLiteral("0"));
        val->setText(QStringLiteral("0"));
        // The kind follows at once, also when the editor is then cancelled.
        Fold& f = top ? bellows().current.top[k] : bellows().current.side[k];
        // isevenint chooses between in and out, the value between plain and special: with a normal
        // in value of 10, an in rib becomes foldSpecialIn at 12 and foldIn at 10. Rib 1 is special
        // whatever its value. The top boxes also serve for side ribs, since pairUp copies accepted
        // text between the twins.
        if (isevenint(static_cast<int16_t>(k)))
            f.type = (v != valueOf(topin_) || k == 1) ? foldSpecialIn : foldIn;
        else
            f.type = (v != valueOf(topout_) || k == 1) ? foldSpecialOut : foldOut;
    }

    void readBack() {
        BellowsData& d = bellows();
        int invalid = 0;
        auto read = [&](QListWidget* list, std::array<Fold, maxFolds + 1>& folds) {
            for (int k = 1; k <= n(); ++k) {
                double v = -1;
                const QString line = k <= list->count() ? list->item(k - 1)->text() : QString();
                const int colon = line.indexOf(QLatin1Char(':'));
                // Whatever a failed read leaves in v, the fold gets -1, the mark of an invalid
                // value. A missing row arrives as an empty string, has no colon and ends the same
                // way. A row that really says -1 is counted as invalid too.
                if (colon < 0 || !readSystemNumber(line.mid(colon + 1), v)) v = -1;
                folds[k].value = static_cast<float>(v);
                if (v == -1) ++invalid;
            }
        };
        read(top_, d.current.top);
        read(side_, d.current.side);
        // The tables are recalculated even when some rows failed, so the obtained values shown may
        // then include folds of -1.
        recalcfolds(d.current, d.tables);
        fillObtained();
        if (invalid > 0)
            notice(QStringLiteral("some folds are not valid") + QString::number(invalid));
        else
            close_->setEnabled(true);
    }

    void showHelp() {
        const QStringList lines =
            en_ ? QStringList{QStringLiteral("in and out look like : rear ... in= / out= \\  ... front"),
                              QStringLiteral("On tapered bellows in folds are smaller than out folds"),
                              QStringLiteral("Numbers start at 1 from the lens frame to the rear frame"),
                              QStringLiteral("Very usually top and side folds are identical")}
                : QStringList{
                      QStringLiteral("\"in\" et \"out\" ont cet aspect : arrière ... \"in\"= / \"out\"= \\  "
                                     "... avant"),
                      QStringLiteral(
                          "Dans les soufflets trapézoïdaux les plis \"in\" sont plus petis que les "
                          "plis \"out\""),
                      QStringLiteral("Les numéros commencent à 1 depuis le cadre lentille"),
                      QStringLiteral("Très souvent les plis de côté et haut/bas sont de même valeur")};
        notice(lines.join(QStringLiteral("\r\n")));
    }

    bool en_;
    int accepted_ = 0;
    QListWidget *top_, *side_;
    QLineEdit *topin_, *topout_, *sidein_, *sideout_;
    QLineEdit *topnum_, *topval_, *sidenum_, *sideval_;
    QLineEdit *horizreq_, *horizobt_, *verticreq_, *verticobt_;
    QPushButton *normok_, *close_;
    QGroupBox* special_;
};

} // namespace

// The form lives on the stack, so its widgets go when this returns, while what it stored stays in
// bellows(). Within the form only close_ leads to accept, and it is enabled by a readBack that met
// no invalid row.
int runRibsEditor(int16_t lang) {
    RibsForm form(lang);
    return execDialog(form, QStringLiteral("ribs editor")) == QDialog::Accepted ? 1 : 0;
}

} // namespace dorvik
