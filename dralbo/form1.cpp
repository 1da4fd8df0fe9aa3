#include "dralbo/form1.h"

#include "dralbo/analysis.h"
#include "dralbo/summary.h"
#include "dralbo/tools.h"
#include "dralbo/ui.h"
#include "forms/filelists.h"
#include "forms/form.h"
#include "runtime/numfile.h"

#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace dralbo {

namespace {

// Twips at 96 dots per inch.
QRect twips(int left, int top, int width, int height) {
    return {left / 15, top / 15, width / 15, height / 15};
}

// Gives a button the window's font, made smaller step by step while its
// caption, wrapped at blanks, does not fit the button.
void fitCaption(QPushButton* b, const QFont& base) {
    QFont f = base;
    auto fits = [b](const QFont& font) {
        const QRect need = QFontMetrics(font).boundingRect(QRect(0, 0, b->width() - 6, 1000),
                                                           Qt::AlignCenter | Qt::TextWordWrap, b->text());
        return need.width() <= b->width() - 4 && need.height() <= b->height() - 2;
    };
    while (!fits(f) && f.pointSizeF() > 6) f.setPointSizeF(f.pointSizeF() - 0.5);
    b->setFont(f);
}

// A command button whose caption wraps at blanks onto a second line when the
// designed width is too narrow for it ("lancer les conversions").
class WrapButton : public QPushButton {
  public:
    using QPushButton::QPushButton;

  protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        const QString caption = o.text;
        o.text.clear();
        p.drawControl(QStyle::CE_PushButton, o);
        const QRect area =
            style()->subElementRect(QStyle::SE_PushButtonContents, &o, this).adjusted(1, 0, -1, 0);
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, caption);
    }
};

} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent) {
    forms::keepFrameOnScreen(this);
    setObjectName(QStringLiteral("form1"));
    setWindowTitle(QStringLiteral("Cnversion de données (Curvano R2.0)"));
    setFixedSize(8220 / 15, 4155 / 15);
    drive1_ = new forms::DriveList(this);
    drive1_->setObjectName(QStringLiteral("Drive1"));
    drive1_->setGeometry(twips(840, 120, 2055, 315));
    dir1_ = new forms::DirList(this);
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setGeometry(twips(720, 720, 2175, 990));
    file1_ = new forms::FileList(this);
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->setGeometry(twips(720, 2160, 2175, 1260));
    text1_ = new QPlainTextEdit(this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(twips(3120, 120, 4935, 2295));
    // The report's long lines wrap at blanks inside the box instead of
    // running past its right edge.
    text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text1_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    struct B {
        int n;
        const char* caption;
        QRect place;
        void (Form1::*command)();
    };
    const B buttons[] = {
        {1, "lancer les conversions", twips(3240, 2640, 1215, 495), &Form1::convert},
        {3, "données", twips(4560, 2640, 1095, 495), &Form1::data},
        {5, "analyse", twips(5760, 2640, 1095, 495), &Form1::analysecmd},
        {6, "aide", twips(6960, 2640, 1095, 495), &Form1::help},
        {8, "renommage", twips(3240, 3240, 1095, 375), &Form1::renaming},
        {4, "language", twips(4440, 3240, 975, 375), &Form1::language},
        {7, "résumé", twips(5520, 3240, 975, 375), &Form1::summarycmd},
        {9, "file", twips(6600, 3240, 735, 375), &Form1::filecmd},
        {2, "sortie", twips(7440, 3240, 615, 375), nullptr},
    };
    for (const B& b : buttons) {
        auto* p = new WrapButton(QString::fromUtf8(b.caption), this);
        p->setObjectName(QStringLiteral("Command") + QString::number(b.n));
        p->setGeometry(b.place);
        commands_[b.n] = p;
        if (b.command)
            connect(p, &QPushButton::clicked, this, [this, c = b.command] { run(c); });
        else
            connect(p, &QPushButton::clicked, this, [this] {
                rt::fileCloseAll();
                close();
            });
    }

    connect(drive1_, &forms::DriveList::driveChanged, this, &Form1::chooseDrive);
    connect(dir1_, &forms::DirList::pathChanged, this, [this](const QString& p) {
        path_ = p;
        file1_->setPath(p);
    });
    connect(file1_, &QListWidget::itemClicked, this, [] {
        rt::fileCloseAll();
        dialogfile(0);
    });
    // The lists start where the utility was started, as the user expects to
    // find the sets of the folder they ran it in.
    if (!setFolder(QDir::currentPath())) setFolder(QDir::homePath());
    load();
}

void Form1::load() {
    auto& s = state();
    s.recsizes = {0, 56, 58, 62};
    s.oldheadsize = 96;
    s.convcrlf = QStringLiteral("\r\n");
    showText(introtext());
    const Captions c = captions();
    commands_[1]->setText(c.command1);
    commands_[2]->setText(c.command2);
    commands_[3]->setText(c.command3);
    commands_[4]->setText(c.command4);
    commands_[6]->setText(c.command6);
    commands_[7]->setText(c.command7);
    for (int n = 1; n <= 9; ++n) fitCaption(commands_[n], font());
}

Folder Form1::folder() const {
    return Folder{path_, file1_->names()};
}

bool Form1::setFolder(const QString& path) {
    return dir1_->setPath(path);
}

void Form1::chooseDrive(const QString& root) {
    if (setFolder(root)) return;
    msgbox(bi(QStringLiteral("le lecteur ") + root + QStringLiteral(" ne peut pas être lu"),
              QStringLiteral("the drive ") + root + QStringLiteral(" cannot be read")),
           buttonsOK, iconQuestion, QStringLiteral("dralbo"));
}

void Form1::refreshFiles() {
    file1_->refresh();
}

void Form1::showText(QString t) {
    text1_->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString Form1::report() const {
    return text1_->toPlainText();
}

QPushButton* Form1::button(int n) const {
    return n >= 1 && n <= 9 ? commands_[n] : nullptr;
}

void Form1::run(void (Form1::*command)()) {
    try {
        (this->*command)();
    } catch (const QuitUtility&) {
        close();
        qApp->quit();
    }
}

void Form1::convert() {
    conversionchoice(folder());
}

void Form1::data() {
    datachoice(folder());
}

void Form1::language() {
    languagechoice();
    // The window comes back as at its load, in the new language.
    load();
}

void Form1::analysecmd() {
    QString t;
    analyse(folder(), t);
    showText(t);
    // The files moved into "nonstd" are no longer offered to the
    // conversions, which would count them as failed; the folder list shows
    // "nonstd" where they went.
    refreshFiles();
    dir1_->refresh();
}

void Form1::help() {
    helpbox();
}

void Form1::summarycmd() {
    QString t = text1_->toPlainText();
    summary(folder(), t);
    showText(t);
}

void Form1::renaming() {
    QString t;
    const bool refresh = renamecopies(folder(), t);
    showText(t);
    if (refresh) refreshFiles();
}

void Form1::filecmd() {
    state().pickedfile = opendialog();
    dialogfile(1);
}

} // namespace dralbo
