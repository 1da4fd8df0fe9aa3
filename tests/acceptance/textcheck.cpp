/*
 * Walks a window's widgets and reports, one line per fault, texts that cannot be read whole or are
 * in the other language. The title is judged first; then each visible child goes to the branch for
 * its widget kind, which measures its text in the widget's font against the room the style leaves.
 * The branches also record where texts stand in one shared list, so the overlap pass has to come
 * after the walk. Positions are brought to window coordinates before they are compared with what
 * the parents leave visible.
 */
#include "tests/acceptance/textcheck.h"

#include "forms/canvas.h"
#include "tests/acceptance/driver.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

namespace acc {

namespace {

// Words only one of the two languages uses, as whole words. Short and
// common enough to show up in any sentence of a window.
const QStringList frenchwords{
    "fichier",    "fichiers",  "données",   "donnée",  "champs",     "remplir",    "choix",   "mises",
    "rechercher", "appliquer", "restaurer", "annuler", "historique", "fermer",     "oui",     "non",
    "nouveau",    "existant",  "envoyer",   "prises",  "compte",     "doit",       "être",    "avec",
    "pour",       "les",       "des",       "une",     "est",        "sont",       "séparés", "lus",
    "cette",      "demande",   "valeurs",   "courbe",  "courbes",    "abandonner", "voulez",  "vous",
    "entrez",     "nombre",    "réglages",  "arrêt"};
// Entries of both lists must be lower case, since foreignwords lower-cases the caption before
// looking its words up. A word that both languages use would make a correct caption a fault.
const QStringList englishwords{
    "the",   "and",  "of",        "is",        "are",     "not",    "with",     "field",   "fields", "file",
    "files", "yes",  "cancel",    "close",     "send",    "new",    "existing", "update",  "enter",  "number",
    "read",  "this", "validated", "separated", "please",  "select", "choose",   "values",  "curve",  "curves",
    "abort", "do",   "you",       "want",      "tunings", "search", "apply",    "restore", "history"};

// Turns a caption with mnemonic marks into the text shown. The doubled mark is parked as \x01
// first, or removing the single ones would take it too: "Save && &Quit" becomes "Save & Quit".
QString plaincaption(QString t) {
    t.replace(QLatin1String("&&"), QLatin1String("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// Gives the characters a label shows, without markup: "<b>Total</b>" yields "Total". Under
// AutoText the format is decided by Qt's own guess, so a plain text holding "<" is not parsed
// needlessly.
QString labeltext(const QLabel* l) {
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (!rich) return l->text();
    QTextDocument d;
    d.setHtml(l->text());
    return d.toPlainText();
}

// The part of w's rectangle, in window coordinates, that its parents leave
// on the screen.
QRect visiblerect(QWidget* w, QWidget* win) {
    QRect r(w->mapTo(win, QPoint(0, 0)), w->size());
    // Each parent clips what it holds, so the rectangle shrinks on the way up; win itself is
    // applied last. A label 200 px wide that starts at x = 150 in a frame 300 px wide keeps 150
    // px. A widget wholly outside a parent ends with an empty rectangle.
    for (QWidget* p = w->parentWidget(); p && p != win; p = p->parentWidget())
        r &= QRect(p->mapTo(win, QPoint(0, 0)), p->size());
    return r & win->rect();
}

QRect inwindow(QWidget* w, QWidget* win, const QRect& r) {
    return r.translated(w->mapTo(win, QPoint(0, 0)));
}

// One text and the place where it can be seen, kept for the overlap pass at the end of textfaults.
// The widget is only pointed at, not owned.
struct Ink {
    QWidget* w;
    QString text;
    QRect at; // window coordinates
};

// Labels a fault with the object name, or the class name when there is none. Line breaks in the
// text become " / " so that a fault stays on one line. Both places are filled by a single arg
// call, so a "%2" inside a name is not taken for a place to fill.
QString name(QWidget* w, const QString& text) {
    return QStringLiteral("%1 \"%2\"")
        .arg(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName(),
             QString(text).replace(QLatin1Char('\n'), QLatin1String(" / ")));
}

// A container and what it holds overlap by nature, so the overlap pass uses this to leave such
// pairs out.
bool related(QWidget* a, QWidget* b) {
    return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

// Whether `w` lies under a later sibling (or a sibling's child) that hides
// it: a control covered by another is not read, so not judged either.
bool hidden(QWidget* w, QWidget* win) {
    // isVisibleTo answers for the chain of parents up to win, even if win itself is not on the
    // screen. A widget without area is left out as well, as it has no room to measure.
    return !w->isVisibleTo(win) || w->width() <= 0 || w->height() <= 0;
}

} // namespace

// Cuts the caption into runs of letters and looks each up in the list of the language not in use;
// a word is given once, in order of appearance. An apostrophe ends a run, so "l'arrêt" is looked
// up as "l" and "arrêt". With french true, "Close the file" gives close, the, file.
QStringList foreignwords(const QString& caption, bool french) {
    static const QRegularExpression word(QStringLiteral("[\\p{L}]+"));
    const QStringList& other = french ? englishwords : frenchwords;
    QStringList found;
    auto it = word.globalMatch(caption.toLower());
    while (it.hasNext()) {
        const QString w = it.next().captured();
        if (other.contains(w) && !found.contains(w)) found << w;
    }
    // Accented letters are French's alone among the two.
    if (!french && caption.contains(QRegularExpression(QStringLiteral("[éèêàùçôîâ]"))) && found.isEmpty())
        found << QStringLiteral("(accented letters)");
    // An empty list means that nothing of the other language was recognised; a foreign caption
    // made only of unlisted, unaccented words gives one too.
    return found;
}

// `shared` holds captions that are right in both languages; they skip the language check but are
// still measured. A null window gives an empty list, just as a window without faults does.
QStringList textfaults(QWidget* win, const QStringList& shared) {
    QStringList out;
    // Qt's own file dialog is not the program's to word.
    if (!win || qobject_cast<QFileDialog*>(win) || win->objectName() == QLatin1String("filedialog"))
        return out;
    const bool fr = french();
    auto language = [&](QWidget* w, const QString& caption) {
        const QString t = caption.simplified();
        // The whole caption must match an entry, whatever its case: the entry "ok" lets "OK"
        // through but not "OK, close the file".
        if (t.isEmpty() || shared.contains(t, Qt::CaseInsensitive)) return;
        const QStringList words = foreignwords(t, fr);
        if (!words.isEmpty())
            out << name(w, t) +
                       QStringLiteral(": in the other language (%1)").arg(words.join(QLatin1Char(',')));
    };
    // The title bar holds the title beside the window's icon and buttons.
    const QString title = win->windowTitle();
    if (!title.isEmpty()) {
        // The title is measured in the font Qt holds for title bars of this class, not in the
        // window's own. With the 110 px added for icon and buttons, a title of 200 px needs a
        // window of at least 310.
        const int need =
            QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(title) + 110;
        if (need > win->width())
            out << name(win, title) +
                       QStringLiteral(": title of %1 px with the title bar's buttons in a window of %2")
                           .arg(need)
                           .arg(win->width());
        language(win, title);
    }
    // Filled by the branches below and read only after the loop, when every text has its place.
    std::vector<Ink> inks;
    const auto children = win->findChildren<QWidget*>();
    for (QWidget* w : children) {
        // findChildren also returns dialogs and popups parented to win; these are windows of their
        // own, with other coordinates, and are skipped here.
        if (hidden(w, win) || w->window() != win) continue;
        const QRect seen = visiblerect(w, win);
        const QFontMetrics fm = w->fontMetrics();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            const QString t = labeltext(l);
            // Without text there is nothing to measure, and a label showing a picture is not
            // judged as text.
            if (t.trimmed().isEmpty() || !l->pixmap().isNull()) continue;
            int m = l->margin();
            QRect room = l->contentsRect().adjusted(m, m, -m, -m);
            const int flags = int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0);
            // Only the size of this rectangle is used. Wrapped text is measured at the width of
            // the room, so it grows in height; unwrapped text gets a limit of 100000 px, so the
            // text alone sets the width. Alignment is masked out here and applied further down,
            // where the text is placed.
            QRect need =
                fm.boundingRect(QRect(room.topLeft(), QSize(l->wordWrap() ? room.width() : 100000, 100000)),
                                flags & ~int(Qt::AlignVertical_Mask | Qt::AlignHorizontal_Mask), t);
            // A word longer than the line cannot be wrapped.
            if (need.width() > room.width() + 1)
                out << name(l, t) + QStringLiteral(": %1 px wide in %2").arg(need.width()).arg(room.width());
            // Two pixels of slack for the height: in a room of 30 px a text of 32 passes and one
            // of 33 is reported.
            if (need.height() > room.height() + 2)
                out << name(l, t) + QStringLiteral(": %1 px high in %2 (cut at its bottom)")
                                        .arg(need.height())
                                        .arg(room.height());
            // Places the measured text where the label's alignment puts it. Cutting it to the
            // label's own rectangle leaves the next test to judge only what parents and window
            // hide; text too big for the label was reported above.
            const QRect ink = inwindow(
                l, win,
                QStyle::alignedRect(l->layoutDirection(), l->alignment(), need.size(), room) & l->rect());
            if (!seen.contains(ink.adjusted(1, 1, -1, -1)))
                out << name(l, t) +
                           QStringLiteral(
                               ": cut by its frame or window (text at %1,%2 %3x%4, shown %5,%6 %7x%8)")
                               .arg(ink.x())
                               .arg(ink.y())
                               .arg(ink.width())
                               .arg(ink.height())
                               .arg(seen.x())
                               .arg(seen.y())
                               .arg(seen.width())
                               .arg(seen.height());
            inks.push_back({l, t, ink & seen});
            language(l, t);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // A tool button that shows its icon alone shows no caption.
            if (auto* tb = qobject_cast<QToolButton*>(b);
                tb && tb->toolButtonStyle() == Qt::ToolButtonIconOnly && !tb->icon().isNull())
                continue;
            const QString t = plaincaption(b->text());
            if (t.trimmed().isEmpty()) {
                // A button with a blank caption is still recorded, because another widget's text
                // may stand on it. The overlap pass drops a pair only when both texts are blank.
                inks.push_back({b, t, seen});
                continue;
            }
            // initFrom copies only general widget state such as size, direction and font metrics,
            // so the caption has to be set by hand.
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            // The room for the caption depends on the kind of button: check boxes and radio
            // buttons give up part of their width to the indicator.
            QStyle::SubElement room = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox*>(b)) room = QStyle::SE_CheckBoxContents;
            if (qobject_cast<QRadioButton*>(b)) room = QStyle::SE_RadioButtonContents;
            const QRect r = b->style()->subElementRect(room, &opt, b);
            int need = 0;
            // A caption may hold several lines; the widest one decides.
            for (const QString& line : t.split(QLatin1Char('\n')))
                need = std::max(need, fm.horizontalAdvance(line));
            if (need > r.width() + 1)
                out << name(b, t) + QStringLiteral(": caption of %1 px in %2").arg(need).arg(r.width());
            const QRect whole = inwindow(b, win, b->rect());
            // A button may lose an edge, but its centre and at least half its width must show: of
            // 100 px, 49 shown is a fault.
            if (!seen.contains(whole.center()) || seen.width() * 2 < whole.width())
                out << name(b, t) + QStringLiteral(": cut by its frame or window");
            inks.push_back({b, t, seen});
            language(b, t);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            const QString t = plaincaption(g->title());
            if (t.trimmed().isEmpty()) continue;
            QStyleOptionGroupBox opt;
            opt.initFrom(g);
            opt.text = g->title();
            // The style works out the title's place from these fields, which initFrom leaves
            // unset.
            opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            opt.textAlignment = g->alignment();
            QRect r = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
            if (r.right() > g->width() || fm.horizontalAdvance(t) > g->width())
                out << name(g, t) + QStringLiteral(": title of %1 px in a frame of %2")
                                        .arg(fm.horizontalAdvance(t))
                                        .arg(g->width());
            // Converted only now, since the test above compares with the group box's own width and
            // needs its own coordinates.
            r = inwindow(g, win, r);
            if (!seen.contains(r.adjusted(1, 1, -1, -1)))
                out << name(g, t) + QStringLiteral(": title cut by its window");
            inks.push_back({g, t, r & seen});
            language(g, t);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            const QRect whole = inwindow(e, win, e->rect());
            // The box may lose 2 px of height, and must show 40 px of its width, or all of it when
            // it is narrower. A box of 200 px with 40 shown passes; one of 30 px must show whole.
            if (seen.height() < whole.height() - 2 || seen.width() < std::min(whole.width(), 40))
                out << name(e, e->text()) + QStringLiteral(": the box is cut by its frame or window");
            // A line the program writes for reading, wider than its box or
            // than what the window shows of it: its end is out of sight.
            if (e->isReadOnly() && !e->text().isEmpty()) {
                QStyleOptionFrame opt;
                opt.initFrom(e);
                const QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
                const int need = fm.horizontalAdvance(e->text());
                // The text gets the smaller of the style's room and the visible width past the
                // left margin. With room from x = 4, 192 px wide, and 150 px seen, that is 146: a
                // text of 147 passes within the slack, one of 148 is reported.
                const int shown = std::min(room.width(), seen.width() - (room.left() > 0 ? room.left() : 0));
                if (need > shown + 1)
                    out << name(e, e->text()) +
                               QStringLiteral(": %1 px of text in %2 shown").arg(need).arg(shown);
            }
            inks.push_back({e, e->text(), seen});
        } else if (auto* tv = qobject_cast<QTableView*>(w); tv && tv->model()) {
            // The cells the viewport shows, and the headings above them: each
            // text inside its column, with the room the style keeps at its sides.
            const int pad = 2 * (tv->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tv) + 1);
            QAbstractItemModel* m = tv->model();
            // rowAt gives -1 where no row stands. At the top that is taken as row 0; at the bottom
            // it means the rows end above the viewport's edge, so the loop runs to the model's
            // last row. An empty model then gives -1 as the end and no turn of the loop.
            const int first = std::max(0, tv->rowAt(0)), last = tv->rowAt(tv->viewport()->height() - 1);
            for (int col = 0; col < m->columnCount(); ++col) {
                if (tv->isColumnHidden(col) || tv->columnWidth(col) <= 2) continue;
                const int width = tv->columnWidth(col);
                const QFontMetrics cf(tv->font());
                for (int row = first; row <= (last < 0 ? m->rowCount() - 1 : last); ++row) {
                    const QString t = m->index(row, col).data().toString();
                    if (!t.isEmpty() && cf.horizontalAdvance(t) + pad > width) {
                        out << name(tv, t) + QStringLiteral(": cell %1,%2 of %3 px in a column of %4")
                                                 .arg(row + 1)
                                                 .arg(col + 1)
                                                 .arg(cf.horizontalAdvance(t) + pad)
                                                 .arg(width);
                        // The first cell too wide stands for its column, so a long table does not
                        // repeat the same fault for every row. The heading is still judged after
                        // this.
                        break;
                    }
                }
                if (tv->horizontalHeader()->isVisible()) {
                    const QString h = m->headerData(col, Qt::Horizontal).toString();
                    // The header has a font of its own, which may be wider than that of the cells.
                    const QFontMetrics hf(tv->horizontalHeader()->font());
                    if (!h.isEmpty() && hf.horizontalAdvance(h) + pad > width)
                        out << name(tv, h) + QStringLiteral(": heading of %1 px in a column of %2")
                                                 .arg(hf.horizontalAdvance(h) + pad)
                                                 .arg(width);
                }
            }
            // A stand-for text that is not blank, so that the overlap pass counts the whole
            // visible table as occupied.
            inks.push_back({tv, QStringLiteral("table"), seen});
        } else if (auto* a = qobject_cast<QAbstractScrollArea*>(w)) {
            // Stays empty for scroll areas other than the three kinds below, which are then
            // skipped. Table views with a model never get here: they are scroll areas too, so
            // their branch has to come first.
            QString t;
            if (auto* te = qobject_cast<QTextEdit*>(a)) t = te->toPlainText();
            if (auto* pe = qobject_cast<QPlainTextEdit*>(a)) t = pe->toPlainText();
            if (auto* lw = qobject_cast<QListWidget*>(a))
                for (int i = 0; i < lw->count(); ++i) t += lw->item(i)->text() + QLatin1Char('\n');
            if (t.trimmed().isEmpty()) continue;
            const QRect whole = inwindow(a, win, a->rect());
            if (!seen.contains(whole.adjusted(2, 2, -2, -2)))
                out << name(a, t.left(40)) + QStringLiteral(": cut by its frame or window");
            // Text out of sight with no scroll bar to reach it.
            for (QScrollBar* s : {a->verticalScrollBar(), a->horizontalScrollBar()})
                if (s->maximum() > 0 &&
                    (a->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff || !s->isVisibleTo(win) ||
                     !seen.contains(inwindow(s, win, s->rect()).center())))
                    out << name(a, t.left(40)) +
                               QStringLiteral(": text out of sight and no scroll bar to reach it");
            inks.push_back({a, t, seen});
        }
    }
    // Texts the program drew on a picture over one another since it was last
    // cleared: a line printed where another already stands.
    std::vector<QWidget*> pictures(children.begin(), children.end());
    // findChildren does not return win itself, which may be a canvas too.
    pictures.push_back(win);
    for (QWidget* w : pictures) {
        auto* cv = dynamic_cast<forms::Canvas*>(w);
        if (!cv || hidden(w, win) || w->window() != win) continue;
        // The two lists are read in step, entry i of one belonging to entry i of the other; the
        // loops stop at the shorter.
        const QStringList& t = cv->drawnTexts();
        const QList<QRect>& at = cv->drawnPlaces();
        // QRect::right() is the last column inside, so the picture's own last column is width - 1.
        // On a picture of 300 px a text ending at 302 is reported as 302 - 300 + 1 = 3 px past the
        // edge, while one ending at 301 passes.
        for (qsizetype i = 0; i < t.size() && i < at.size(); ++i)
            if (!at[i].isEmpty() && at[i].right() >= w->width() + 2)
                out << name(w, t[i]) + QStringLiteral(": runs %1 px past the picture's right edge")
                                           .arg(at[i].right() - w->width() + 1);
        for (qsizetype i = 0; i < t.size() && i < at.size(); ++i)
            for (qsizetype j = i + 1; j < t.size() && j < at.size(); ++j) {
                // Texts may touch: an overlap counts only when it exceeds 2 px both ways, so
                // neighbouring lines whose rectangles share a row or two are no fault.
                const QRect both = at[i] & at[j];
                if (t[i].trimmed().isEmpty() || t[j].trimmed().isEmpty() || both.width() <= 2 ||
                    both.height() <= 2)
                    continue;
                // arg applies to the last literal alone, so a "%1" in a drawn text stays as it is.
                out << name(w, t[i]) + QStringLiteral(" and \"") + t[j] +
                           QStringLiteral("\": drawn over each other on the picture (%1 x %2 px at %3,%4)")
                               .arg(both.width())
                               .arg(both.height())
                               .arg(both.x())
                               .arg(both.y());
            }
    }
    // Two texts on the same spot, neither holding the other.
    for (size_t i = 0; i < inks.size(); ++i)
        for (size_t j = i + 1; j < inks.size(); ++j) {
            const Ink &a = inks[i], &b = inks[j];
            if (a.text.trimmed().isEmpty() && b.text.trimmed().isEmpty()) continue;
            // Pairs of container and content are skipped, except with a group box: its recorded
            // place is the title alone, not the frame, so a child standing on it does cover text.
            if (related(a.w, b.w) && !qobject_cast<QGroupBox*>(a.w) && !qobject_cast<QGroupBox*>(b.w))
                continue;
            // Both places were already cut to what is visible, so texts that meet only in a
            // clipped part do not count.
            const QRect both = a.at & b.at;
            if (both.width() > 2 && both.height() > 2)
                out << name(a.w, a.text) + QStringLiteral(" and ") + name(b.w, b.text) +
                           QStringLiteral(": drawn over each other (%1 x %2 px at %3,%4)")
                               .arg(both.width())
                               .arg(both.height())
                               .arg(both.x())
                               .arg(both.y());
        }
    // The order is title, widgets, pictures, overlaps; one widget can add several lines.
    return out;
}

} // namespace acc
