// The options dialog of the fractal images and its export rboxr.
#include "dorvik6/fractal_options.h"

#include "dorvik6/boundary.h"
#include "dorvik6/exports.h"
#include "runtime/seams.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace dorvik {

// Works on its own copy of the options, so the caller's record is untouched while the model runs.
// The order of the steps matters: each box set here runs its rule, which can overwrite options
// that a later line reads.
FractalOptionsModel::FractalOptionsModel(const mdlopts& in, std::function<bool(const QString&)> confirm,
                                         bool english)
    : opts_(in), english_(english), confirm_(std::move(confirm)) {
    // The opening sequence; a box set here runs its rule like a click.
    setChecked(Compressed, opts_.compressed == 1);
    // Standard turns EightBit on through its rule, so input with standard 1 and eightbit 0 opens
    // with both boxes checked and eightbit 1.
    setChecked(Standard, opts_.standard == 1);
    setChecked(EightBit, opts_.eightbit == 1); // read after the standard colours' rule
    if (opts_.bitmap == 1) setChecked(Bitmap, true);
    if (opts_.table == 1) {
        setChecked(Bitmap, false);
        boxes_[Bitmap].enabled = false;
        boxes_[Reuse].enabled = boxes_[Print].enabled = boxes_[Grid].enabled = false;
        setChecked(Table, true);
        tableAtOpening_ = true;
    } else {
        boxes_[Table].enabled = false;
    }
    // Entries are "0" to count - 1, at most 255 of them; a count of 3 gives 0, 1, 2 and a count of
    // zero or less gives an empty list. The list must be filled before Reuse is set below, because
    // that rule selects its last entry.
    for (int n = 0; n < std::min<int>(opts_.count, 255); ++n) stored_ << QString::number(n);
    if (opts_.chosen != 0) {
        // Taken from the input because the Reuse rule replaces opts_.chosen with the last entry.
        // With count 5 and chosen 2 the rule writes 4, and the lines below put 2 back. A chosen of
        // 7 selects no row, yet stays 7 in the options.
        const int16_t asked = in.chosen;
        setChecked(Reuse, true);
        storedEnabled_ = true;
        storedSelection_ = asked >= 0 && asked < stored_.size() ? asked : -1;
        opts_.chosen = asked;
    } else {
        storedEnabled_ = false;
        storedSelection_ = -1;
    }
    tableAtOpening_ = false;
    depthSelection_ = 9; // "200"; the depth itself stays until the list is clicked
}

// The 22 entries match the index range that clickDepth accepts; both take their values from
// depthOfEntry, so text and stored depth agree.
QStringList FractalOptionsModel::depthEntries() {
    QStringList l;
    for (int i = 0; i < 22; ++i) l << QString::number(depthOfEntry(i));
    return l;
}

// Two step widths: rows 0 to 14 give 20 to 300 by twenties, rows 15 to 21 give 400 to 1000 by
// hundreds. Row 9 is 20 * 10 = 200, row 15 is 100 * 1 + 300 = 400.
int FractalOptionsModel::depthOfEntry(int index) {
    return index <= 14 ? 20 * (index + 1) : 100 * (index - 14) + 300;
}

QString FractalOptionsModel::confirmText(bool english) {
    return english ? QStringLiteral(
                         "The memory bitmap will not be available to display any more, do you confirm ?")
                   : QStringLiteral("Le bitmap en mémoire ne pourra plus être affiché, confirmez-vous ?");
}

// The enabled check binds only the user's clicks. Rules go straight to setChecked and may
// therefore change a disabled box.
void FractalOptionsModel::click(int box, bool checked) {
    if (box < Reuse || box > EightBit || !boxes_[box].enabled) return;
    setChecked(box, checked);
}

void FractalOptionsModel::setChecked(int box, bool checked) {
    // A box already in the wanted state must not run its rule again. Checking Reuse, for example,
    // disables Print and then unchecks Table; if Table was already off, running its rule anyway
    // would enable Print again.
    if (boxes_[box].checked == checked) return;
    boxes_[box].checked = checked;
    rule(box);
}

// Brings the options and the other boxes into line with a box that has just changed. Changes to
// other boxes go through setChecked, so their own rules follow in turn.
void FractalOptionsModel::rule(int box) {
    const bool on = boxes_[box].checked;
    switch (box) {
    case Reuse:
        if (on) {
            setChecked(Bitmap, true);
            // A reused bitmap is not printed: the box shows what the field says.
            setChecked(Print, false);
            boxes_[Print].enabled = false;
            storedEnabled_ = true;
            if (opts_.count <= 0) {
                opts_.chosen = -1;
            } else {
                // Preselects the last stored entry: with five entries both the row and the chosen
                // number become 4.
                storedSelection_ = static_cast<int>(stored_.size()) - 1;
                opts_.chosen = static_cast<int16_t>(storedSelection_);
            }
            setChecked(Table, false);
            boxes_[Table].enabled = false;
            opts_.reuse = 1;
            opts_.print = 0;
        } else {
            opts_.reuse = 0;
            boxes_[Print].enabled = true;
            storedSelection_ = -1;
            storedEnabled_ = false;
            if (tableAtOpening_) boxes_[Table].enabled = true;
        }
        break;
    case Bitmap:
        // Only the enabled flags change here; Grid, Compressed, Standard and EightBit keep their
        // checks and options while Bitmap is off.
        for (int b = Grid; b <= EightBit; ++b) boxes_[b].enabled = on;
        opts_.bitmap = on ? 1 : 0;
        break;
    case Print: opts_.print = on ? 1 : 0; break;
    case Table:
        if (on) {
            opts_.table = 1;
            setChecked(Reuse, false);
            boxes_[Reuse].enabled = false;
            setChecked(Bitmap, false);
            boxes_[Bitmap].enabled = false;
            setChecked(Print, false);
            // Has to come after Reuse is unchecked, since that rule enables Print.
            boxes_[Print].enabled = boxes_[Grid].enabled = false;
        } else {
            if (opts_.table == 1) {
                if (!confirm_ || !confirm_(confirmText(english_))) {
                    // Written directly instead of through setChecked, which would run the Table
                    // rule again. A missing callback counts as a refusal.
                    boxes_[Table].checked = true; // back, and nothing else changes
                    return;
                }
                opts_.table = 0;
            }
            // Compressed, Standard and EightBit are left out because the Bitmap rule governs them.
            boxes_[Bitmap].enabled = boxes_[Reuse].enabled = boxes_[Print].enabled = boxes_[Grid].enabled =
                true;
        }
        break;
    // Grid excludes EightBit, and Standard needs EightBit. Checking Grid while both others are on
    // clears EightBit, whose rule then clears Standard; checking Standard sets EightBit, whose
    // rule then clears Grid.
    case Grid:
        opts_.grid = on ? 1 : 0;
        if (on) setChecked(EightBit, false);
        break;
    case Compressed: opts_.compressed = on ? 1 : 0; break;
    case Standard:
        opts_.standard = on ? 1 : 0;
        if (on) setChecked(EightBit, true);
        break;
    case EightBit:
        opts_.eightbit = on ? 1 : 0;
        if (on)
            setChecked(Grid, false);
        else
            setChecked(Standard, false);
        break;
    }
}

void FractalOptionsModel::clickDepth(int index) {
    if (index < 0 || index >= 22) return;
    depthSelection_ = index;
    opts_.depth = static_cast<int16_t>(depthOfEntry(index));
}

void FractalOptionsModel::clickStored(int index) {
    // Outside reuse the list is inactive, so a click must not alter the chosen number.
    if (!storedEnabled_ || index < 0 || index >= stored_.size()) return;
    storedSelection_ = index;
    opts_.chosen = static_cast<int16_t>(stored_[index].toInt());
}

namespace {

// The window: every control shows the model, every click goes to it.
class FractalOptionsDialog : public QDialog {
  public:
    FractalOptionsDialog(FractalOptionsModel& m, bool en) : QDialog(nullptr), m_(m) {
        setObjectName(QStringLiteral("TForm8"));
        setWindowTitle(QStringLiteral("Zelm-Curvano"));
        setFixedSize(330, 330);
        auto* heading = new QLabel(en ? QStringLiteral("   Julia/Mandelbrot options")
                                      : QStringLiteral("   Options Julia/Mandelbrot"),
                                   this);
        heading->setObjectName(QStringLiteral("Label2"));
        heading->setStyleSheet(QStringLiteral("background: yellow;"));
        heading->setGeometry(8, 8, 314, 20);
        // Captions are indexed by box number minus one, so both arrays must keep the order of the
        // model's boxes.
        const char* english[] = {"Use of existing bitmaps",
                                 "Graphic display with bitmap",
                                 "Graphic will be printed",
                                 "Table in memory",
                                 "Metric lines",
                                 "Compressed bitmaps",
                                 "Standard Colors",
                                 "8 bits Bitmaps"};
        const char* french[] = {"Réutilisation de bitmaps existants",
                                "Affichage graphique avec bitmap",
                                "Le graphique sera imprimé",
                                "Tableau en mémoire",
                                "Quadrillage",
                                "Bitmaps compressés",
                                "Couleurs standards",
                                "Bitmaps 8 bits"};
        for (int b = 1; b <= 8; ++b) {
            auto* c = new QCheckBox(QString::fromUtf8(en ? english[b - 1] : french[b - 1]), this);
            c->setObjectName(QStringLiteral("CheckBox%1").arg(b));
            c->setGeometry(8, 36 + 26 * (b - 1), 230, 22);
            // Uses clicked, which Qt emits for user action but not for setChecked, so sync cannot
            // feed back into the model. The full sync is needed because one click may move several
            // boxes, or be undone when the user declines the confirmation.
            connect(c, &QCheckBox::clicked, this, [this, b](bool on) {
                m_.click(b, on);
                sync();
            });
            boxes_[b] = c;
        }
        auto* depthLabel = new QLabel(en ? QStringLiteral("Depth") : QStringLiteral("Profondeur"), this);
        depthLabel->setObjectName(QStringLiteral("Label1"));
        depthLabel->setGeometry(246, 36, 76, 18);
        depths_ = new QListWidget(this);
        depths_->setObjectName(QStringLiteral("ListBox1"));
        depths_->addItems(FractalOptionsModel::depthEntries());
        depths_->setGeometry(246, 56, 76, 120);
        connect(depths_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
            m_.clickDepth(depths_->row(it));
            sync();
        });
        stored_ = new QListWidget(this);
        stored_->setObjectName(QStringLiteral("ListBox2"));
        stored_->addItems(m_.storedEntries());
        stored_->setGeometry(246, 184, 76, 100);
        connect(stored_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) {
            m_.clickStored(stored_->row(it));
            sync();
        });
        auto* close = new QPushButton(en ? QStringLiteral("close") : QStringLiteral("fermer"), this);
        close->setObjectName(QStringLiteral("Button1"));
        close->setGeometry(125, 296, 80, 26);
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        sync();
    }

  private:
    // Copies the whole model state to the controls, with their signals blocked meanwhile. A stored
    // selection of -1 clears the highlight.
    void sync() {
        for (int b = 1; b <= 8; ++b) {
            QSignalBlocker block(boxes_[b]);
            boxes_[b]->setChecked(m_.box(b).checked);
            boxes_[b]->setEnabled(m_.box(b).enabled);
        }
        QSignalBlocker b1(depths_), b2(stored_);
        depths_->setCurrentRow(m_.depthSelection());
        stored_->setEnabled(m_.storedEnabled());
        if (m_.storedSelection() < 0)
            stored_->clearSelection();
        else
            stored_->setCurrentRow(m_.storedSelection());
    }
    // Held by reference, so the model must outlive the window.
    FractalOptionsModel& m_;
    // Nine slots let box numbers 1 to 8 index directly; slot 0 stays null.
    std::array<QCheckBox*, 9> boxes_{};
    QListWidget *depths_, *stored_;
};

// The callback receives only the text, so the language comes from the value rboxr stored
// beforehand. Any answer other than yes counts as a refusal.
bool confirmByBox(const QString& text) {
    rt::MessageRequest r;
    r.lang = lastLang();
    r.text = text;
    r.caption = QStringLiteral("Zelm-Curvano");
    r.widthHint = static_cast<int16_t>(text.size());
    r.style = {'e', 'b', 'a', 'a'}; // yes/no, question
    return rt::messageSeam().ask(r) == rt::btnYes;
}

} // namespace

} // namespace dorvik

using namespace dorvik;

// Returns 0 without opening a window when opts is null, and 1 once the dialog has closed. The
// second argument is ignored.
DORVIK_API int16_t rboxr(int16_t lang, int16_t, dorvik::mdlopts* opts) {
    return guarded<int16_t>(0, [&]() -> int16_t {
        setLastLang(lang);
        if (!opts) return 0;
        const bool en = isEnglish(lang);
        FractalOptionsModel model(*opts, &confirmByBox, en);
        {
            FractalOptionsDialog dialog(model, en);
            // The result of exec is not read, so leaving by Escape has the same effect as the
            // close button.
            dialog.exec();
        }
        // There is no cancel: the options come back as the dialog left them.
        *opts = model.options();
        return 1;
    });
}
