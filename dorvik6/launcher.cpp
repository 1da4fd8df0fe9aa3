/*
 * Shows a small window with two pictures to choose from and returns the choice: 1 for the left, 0
 * for the right, -1 when it closes without either. lboxl calls runLauncher, which runs a
 * LauncherForm; its two ImageButtons report hovering and clicks through callbacks, which recolour
 * a label or store the choice and close the window. A timer meanwhile paints random rectangles
 * into surface_, and paintEvent draws that image with the focus frame over it.
 */
#include "dorvik6/launcher.h"

#include "dorvik6/boundary.h"
#include "dorvik6/dialogrun.h"
#include "dorvik6/exports.h"

#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>
#include <cmath>

namespace dorvik {

// From k = 0 to 8 red rises from 15 to 135 while green stays 0 and blue 255; the labels use k = 9,
// red 150.
uint32_t launcherColourA(int k) {
    return 0xFF000Fu + 15u * static_cast<uint32_t>(k);
}

// 987120 is 0x0F0FF0, so red falls from 240 at k = 0 to 120 at k = 8, with green and blue at 15.
uint32_t launcherColourB(int k) {
    return 987120u - 15u * static_cast<uint32_t>(k);
}

// The lowest byte is red, unlike QRgb, where the lowest is blue; bits above the low 24 are
// ignored.
QColor colourOfValue(uint32_t v) {
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF),
                  static_cast<int>((v >> 16) & 0xFF));
}

QImage launcherImage(int width, int height, bool left) {
    // At least one pixel each way, since a QImage with a side of 0 is a null image.
    QImage img(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Row 0 and column 0 give k = 0; the pixel at (4, 5) gives 20 % 9 = 2, which is red 45
            // in the left image.
            const int k = (x * y) % 9;
            img.setPixelColor(x, y, colourOfValue(left ? launcherColourA(k) : launcherColourB(k)));
        }
    return img;
}

LauncherTexts launcherTexts(int16_t lang) {
    if (isEnglish(lang))
        return {QStringLiteral("plotting"),
                QStringLiteral("click on left or right button : plotting or other functions"),
                QStringLiteral("general menu"), false};
    return {QStringLiteral("lancement tracé"),
            QStringLiteral("clic bouton droit ou gauche : tracé ou autres fonctions"),
            QStringLiteral("menu général"), true};
}

namespace {

// An image that takes the keyboard as a button does: Tab and the arrows
// move between the two, Return, Enter or space takes the one that has the
// focus, which a dotted frame around it shows.
class ImageButton : public QLabel {
  public:
    ImageButton(QWidget* parent, bool left, std::function<void()> hover, std::function<void()> click)
        : QLabel(parent), left_(left), hover_(std::move(hover)), click_(std::move(click)) {
        // Without tracking, moves would arrive only while a mouse button is held, and hover_ would
        // not run on plain hovering.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
    }
    void repaintImage() { setPixmap(QPixmap::fromImage(launcherImage(width(), height(), left_))); }

  protected:
    void mouseMoveEvent(QMouseEvent*) override { hover_(); }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton) click_();
    }
    void keyPressEvent(QKeyEvent* e) override {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: click_(); return;
        case Qt::Key_Left:
        // The two images are the only children that take focus, so the next one is the other one
        // for either arrow.
        case Qt::Key_Right: focusNextChild(); return;
        default: QLabel::keyPressEvent(e);
        }
    }
    // The window draws the frame around the image that has the focus.
    void focusInEvent(QFocusEvent* e) override {
        QLabel::focusInEvent(e);
        // The frame lies outside this widget's own area, so the parent has to repaint it.
        parentWidget()->update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QLabel::focusOutEvent(e);
        parentWidget()->update();
    }

  private:
    bool left_;
    std::function<void()> hover_, click_;
};

class LauncherForm : public QDialog {
  public:
    explicit LauncherForm(int16_t lang) {
        setObjectName(QStringLiteral("TForm12"));
        setWindowTitle(QStringLiteral("Zelm-Curvano"));
        setFixedSize(309, 173);
        move((screenWidth() - width()) / 2, (screenHeight() - height()) / 2);
        // Must follow setFixedSize, because the image takes the window's size at this moment.
        surface_ = QImage(size(), QImage::Format_RGB32);
        surface_.fill(palette().color(QPalette::Window));

        const LauncherTexts t = launcherTexts(lang);
        image1_ = new ImageButton(
            this, true, [this] { hoverColour(label1_, launcherColourA(9)); }, [this] { choose(1); });
        image1_->setObjectName(QStringLiteral("Image1"));
        image1_->setGeometry(20, 20, 120, 25);
        image2_ = new ImageButton(
            this, false, [this] { hoverColour(label3_, launcherColourB(9)); }, [this] { choose(0); });
        image2_->setObjectName(QStringLiteral("Image2"));
        image2_->setGeometry(160, 20, 120, 25);
        label1_ = makeLabel(QStringLiteral("Label1"), t.plotting, 40, 64, 80);
        label2_ = makeLabel(QStringLiteral("Label2"), t.instruction, 10, 112, 289);
        label3_ = makeLabel(QStringLiteral("Label3"), t.menu, 180, 64, 80);
        if (t.smallFonts) {
            QFont f(QStringLiteral("Small Fonts"), 7);
            f.setBold(true);
            for (QLabel* l : {label1_, label2_, label3_}) l->setFont(f);
            setLabelColour(label1_, colourOfValue(launcherColourA(9)));
            setLabelColour(label2_, colourOfValue(0x808080));
            setLabelColour(label3_, colourOfValue(launcherColourB(9)));
        }
        // The design's sizes were measured in a smaller font than this
        // platform's: the font shrinks until every text shows whole.
        if (t.smallFonts)
            for (QLabel* l : {label1_, label2_, label3_}) l->setFont(fitted(l->font(), {l}));
        else
            setFont(fitted(font(), {label1_, label2_, label3_}));
        image1_->repaintImage();
        image2_->repaintImage();
        // The keyboard starts on plotting, the left choice.
        image1_->setFocus();

        timer_ = new QTimer(this);
        timer_->setObjectName(QStringLiteral("Timer1"));
        timer_->setInterval(1000);
        connect(timer_, &QTimer::timeout, this, &LauncherForm::decorate);
        timer_->start();
    }
    int16_t choice() const { return choice_; }

    // One step of the decoration: a random rectangle from the corner to a
    // random point, or from that point to the far corner.
    void decorate() {
        auto* rnd = QRandomGenerator::global();
        const int x = static_cast<int>(rnd->bounded(width() + 1));
        const int y = static_cast<int>(rnd->bounded(height() + 1));
        // The two parts can add up to 0x10E0FFF, past 24 bits; the mask in fillRect drops the
        // excess.
        const uint32_t c = static_cast<uint32_t>(std::lround(rnd->generateDouble() * 0x0F0FFF)) +
                           static_cast<uint32_t>(std::lround(rnd->generateDouble() * 0xFF0000));
        const QRect r = rnd->bounded(2) == 0 ? QRect(QPoint(0, 0), QPoint(x, y))
                                             : QRect(QPoint(x, y), QPoint(width(), height()));
        // Drawing goes into surface_, so rectangles build up and survive repaints; the temporary
        // painter ends with the statement, before surface_ is drawn to the window.
        QPainter(&surface_).fillRect(r, colourOfValue(c & 0xFFFFFF));
        image1_->repaintImage();
        image2_->repaintImage();
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, surface_);
        QWidget* f = focusWidget();
        if (f != image1_ && f != image2_) return;
        // White under black dots: it shows on whatever colour the
        // decoration has left there.
        const QRect around = f->geometry().adjusted(-4, -4, 3, 3);
        // For Image1 at (20, 20), 120 by 25, around is (16, 16), 127 by 32. drawRect puts the far
        // edges at left + width and top + height, 143 and 48, so three pixels separate the dotted
        // line from the image on each side.
        p.setPen(QPen(Qt::white, 3));
        p.drawRect(around);
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(around);
    }

  private:
    // Shrinks by half a point until each text fits its label or the size is down to 5 or less.
    // Labels passed together share one size: the French ones are fitted singly, the English ones
    // as a group through the form's font. A font sized in pixels has a pointSizeF of -1 and comes
    // back unchanged.
    static QFont fitted(QFont f, std::initializer_list<QLabel*> labels) {
        const auto fits = [&] {
            const QFontMetrics m(f);
            for (QLabel* l : labels)
                if (m.horizontalAdvance(l->text()) > l->width() || m.height() > l->height()) return false;
            return true;
        };
        while (!fits() && f.pointSizeF() > 5) f.setPointSizeF(f.pointSizeF() - 0.5);
        return f;
    }
    QLabel* makeLabel(const QString& name, const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignHCenter);
        l->setGeometry(left, top, width, 20);
        return l;
    }
    static void setLabelColour(QLabel* l, const QColor& c) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, c);
        l->setPalette(p);
    }
    void hoverColour(QLabel* l, uint32_t c) {
        setLabelColour(l, colourOfValue(c));
        update();
    }
    void choose(int16_t c) {
        // Stored before accept, which ends the dialog; a window closed in another way keeps the
        // initial -1.
        choice_ = c;
        accept();
    }

    QImage surface_;
    ImageButton *image1_, *image2_;
    QLabel *label1_, *label2_, *label3_;
    QTimer* timer_;
    int16_t choice_ = -1;
};

} // namespace

int16_t runLauncher(int16_t lang) {
    LauncherForm f(lang);
    execDialog(f, QStringLiteral("lboxl"));
    return f.choice();
}

} // namespace dorvik

// The language is recorded before the guarded part runs. The second argument is not read, and -1
// is also what a window closed without a choice returns.
DORVIK_API int16_t lboxl(int16_t lang, int32_t) {
    dorvik::setLastLang(lang);
    return dorvik::guarded<int16_t>(-1, [&] { return dorvik::runLauncher(lang); });
}
