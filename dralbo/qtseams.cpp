/*
 * Answers the program's requests for a message, a text or a file name with Qt's modal boxes.
 * installQtSeams gives each seam its handler in place of the one set before; a caller then waits
 * until the user closes the box. A QApplication must exist by the time a box is shown.
 */
#include "dralbo/qtseams.h"

#include "dralbo/ui.h"
#include "runtime/seams.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace dralbo {

namespace {

int16_t showMessage(const rt::MessageRequest& r) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title);
    box.setText(r.text);
    // Element 1 of style picks the icon and element 0 the buttons; an unlisted icon value leaves
    // the box without one.
    switch (r.style[1]) {
    case iconError: box.setIcon(QMessageBox::Critical); break;
    case iconQuestion: box.setIcon(QMessageBox::Question); break;
    case iconWarning: box.setIcon(QMessageBox::Warning); break;
    case iconInfo: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    if (r.style[0] == buttonsYesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Ending the box in another way than by Yes, such as with Escape, counts as No.
        return box.exec() == QMessageBox::Yes ? rt::btnYes : rt::btnNo;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return rt::btnOK;
}

} // namespace

void installQtSeams() {
    rt::messageSeam().set(showMessage);
    rt::promptSeam().set([](const rt::PromptRequest& r) {
        bool ok = false;
        const QString t = QInputDialog::getText(QApplication::activeWindow(), r.title, r.prompt,
                                                QLineEdit::Normal, r.defaultText, &ok);
        // The flag tells Cancel from an empty text that was confirmed with OK.
        return ok ? rt::PromptReply::answer(t) : rt::PromptReply::cancel();
    });
    rt::fileSeam().set([](const rt::FileRequest& r) {
        const QString p = QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title, r.initDir);
        return p.isEmpty() ? rt::FileReply::cancel() : rt::FileReply::choose(p);
    });
}

} // namespace dralbo
