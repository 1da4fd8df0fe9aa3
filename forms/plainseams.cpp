/*
 * Answers message, prompt and file requests with Qt dialogs once installPlainSeams has put its
 * handlers in the three seams. A message request's style numbers become an icon and a list of
 * buttons paired with the runtime's answers, and the same list turns the pressed button back into
 * an answer.
 */
#include "forms/plainseams.h"

#include "forms/filewindow.h"

#include "runtime/seams.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace forms {

namespace {

int16_t showMessage(const rt::MessageRequest& r) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(r.title);
    box.setText(r.text);
    switch (r.style[1]) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B {
        QMessageBox::StandardButton qt;
        int16_t answer;
    };
    // The order matters: the default button below is picked by its index in this list.
    QList<B> set;
    switch (r.style[0]) {
    case 1: set = {{QMessageBox::Ok, rt::btnOK}, {QMessageBox::Cancel, rt::btnCancel}}; break;
    case 3:
        set = {{QMessageBox::Yes, rt::btnYes},
               {QMessageBox::No, rt::btnNo},
               {QMessageBox::Cancel, rt::btnCancel}};
        break;
    case 4: set = {{QMessageBox::Yes, rt::btnYes}, {QMessageBox::No, rt::btnNo}}; break;
    default: set = {{QMessageBox::Ok, rt::btnOK}}; break;
    }
    QMessageBox::StandardButtons all;
    for (const B& b : set) all |= b.qt;
    box.setStandardButtons(all);
    // With style[0] 3 and style[2] 256 the index is 1, so No is the default; a lone OK stays at
    // index 0 whatever style[2] says.
    box.setDefaultButton(set.value(r.style[2] == 256 && set.size() > 1 ? 1 : 0).qt);
    const int pressed = box.exec();
    for (const B& b : set)
        if (b.qt == pressed) return b.answer;
    // The close box answers Cancel where there is one, else the only button.
    return set.size() == 1 ? rt::btnOK : (all & QMessageBox::Cancel ? rt::btnCancel : rt::btnNo);
}

} // namespace

void installPlainSeams() {
    rt::messageSeam().set(showMessage);
    rt::promptSeam().set([](const rt::PromptRequest& r) {
        bool ok = false;
        const QString t = QInputDialog::getText(QApplication::activeWindow(), r.title, r.prompt,
                                                QLineEdit::Normal, r.defaultText, &ok);
        // An empty text can be a real answer, so ok, not the text, tells a cancelled prompt apart.
        return ok ? rt::PromptReply::answer(t) : rt::PromptReply::cancel();
    });
    rt::fileSeam().set(&showFileWindow);
}

} // namespace forms
