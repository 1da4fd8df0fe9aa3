/*
 * Builds the dialog of a table program from a WindowLook and drives it through the Shell
 * interface. QtShell makes the window when it is first needed and destroys it on unload, so the
 * next use starts from the load text again. Each button ends the modal loop with its own result
 * code, which showModal turns into a Choice.
 */
#include "tablegen/window.h"

#include "runtime/paths.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tablegen {

// The values go by position: caption, the texts of the create, consult and quit buttons, the quit
// button's object name, autoSize, then the text the status box starts with.
WindowLook fisherWindowLook() {
    return {QStringLiteral("programme Fisher"),
            QStringLiteral("création table Fisher"),
            QStringLiteral("consultation table Fisher"),
            QStringLiteral("quitter"),
            QStringLiteral("Commande4"),
            true,
            QString()};
}

WindowLook chi2WindowLook() {
    return {QStringLiteral("programme de calcul de table du ki2 à  95%"),
            QStringLiteral("création de table du ki2"),
            QStringLiteral("consultation table du ki2"),
            QStringLiteral("quitter"),
            QStringLiteral("Commande3"),
            false,
            QStringLiteral("la création de la table est pratiquement instantanée")};
}

WindowLook studentWindowLook() {
    return {QStringLiteral("programme de calcul de table de Student à 95 %"),
            QStringLiteral("création de table de Student"),
            QStringLiteral("consultation de table de Student"),
            QStringLiteral("quitter"),
            QStringLiteral("Commande3"),
            false,
            QStringLiteral("la création de la table est pratiquement instantanée")};
}

TableWindow::TableWindow(const WindowLook& look, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Feuille1"));
    setWindowTitle(look.caption);
    image_ = new QLabel(this);
    image_->setObjectName(QStringLiteral("Image1"));
    // A missing or unreadable picture leaves the box empty.
    const QPixmap pic(rt::mapFixedPath(QStringLiteral("c:\\morvask\\inf4.gif")));
    if (!pic.isNull()) image_->setPixmap(pic);
    // Without autoSize the box keeps 160 by 120 whether or not a picture was loaded.
    if (look.autoSize)
        image_->adjustSize();
    else
        image_->setFixedSize(160, 120);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(look.autoSize ? QStringLiteral("Texte4") : QStringLiteral("Texte2"));
    text_->setReadOnly(true);
    text_->setPlainText(look.loadText);

    auto* create = new QPushButton(look.createText, this);
    create->setObjectName(QStringLiteral("Commande1"));
    auto* consult = new QPushButton(look.consultText, this);
    consult->setObjectName(QStringLiteral("Commande2"));
    auto* quit = new QPushButton(look.quitText, this);
    quit->setObjectName(look.quitName);
    // done() hides the dialog and makes exec() return the code, but does not destroy it: the
    // status text stays readable until unload().
    connect(create, &QPushButton::clicked, this, [this] { done(CreatePressed); });
    connect(consult, &QPushButton::clicked, this, [this] { done(ConsultPressed); });
    connect(quit, &QPushButton::clicked, this, [this] { done(QuitPressed); });

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(create);
    buttons->addWidget(consult);
    buttons->addWidget(quit);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(image_);
    top->addLayout(buttons);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(text_);
    resize(520, 360);
}

QtShell::QtShell(WindowLook look) : look_(std::move(look)) {}

// The override cursor belongs to the application and would outlive the shell; when not busy this
// does nothing.
QtShell::~QtShell() {
    setBusy(false);
}

TableWindow& QtShell::load() {
    if (!win_) win_ = std::make_unique<TableWindow>(look_);
    return *win_;
}

void QtShell::setStatus(const QString& text) {
    load().statusBox()->setPlainText(text);
}

// Reads without loading: asking for the status of an unloaded window gives an empty string and
// creates nothing.
QString QtShell::status() const {
    return win_ ? win_->statusBox()->toPlainText() : QString();
}

void QtShell::unload() {
    win_.reset();
}

void QtShell::showModeless() {
    load().show();
    // Lets the window be drawn now, since the caller may go on working without returning to an
    // event loop.
    QApplication::processEvents();
}

void QtShell::hide() {
    if (win_) win_->hide();
}

bool QtShell::isVisible() const {
    return win_ && win_->isVisible();
}

Shell::Choice QtShell::showModal() {
    switch (load().exec()) {
    case TableWindow::CreatePressed: return Create;
    case TableWindow::ConsultPressed: return Consult;
    case TableWindow::QuitPressed: return Quit;
    // The close box and Escape both reject the dialog, which gives 0 and so ends up here.
    default: return Closed;
    }
}

void QtShell::setBusy(bool busy) {
    // Qt stacks override cursors, so each set needs one restore. Acting on changes only keeps the
    // stack at one entry: true, true, false sets once and restores once.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace tablegen
