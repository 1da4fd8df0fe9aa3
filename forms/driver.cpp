/*
 * Plays scripted user input into modal forms. The builder calls append closures to a queue of
 * steps, and shown() takes the front step when a form comes up and posts its closures to the event
 * loop, so that they run inside the form's own modal loop. The active driver is one pointer shared
 * by all drivers: a new driver takes it over and its destructor hands it back, so nested drivers
 * must end in reverse order of creation.
 */
#include "forms/driver.h"

#include "forms/form.h"
#include "runtime/seams.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>

namespace forms {

namespace {
WindowDriver*& current() {
    static WindowDriver* d = nullptr;
    return d;
}
QString fail(const QString& why, Form& f) {
    return why + QStringLiteral(" (window ") + f.name() + QLatin1Char(')');
}
} // namespace

WindowDriver::WindowDriver() : outer_(current()) {
    current() = this;
}

WindowDriver::~WindowDriver() {
    current() = outer_;
    if (!steps_.empty())
        rt::reportScriptFailure(QStringLiteral("window step never run: ") + steps_.front().window);
}

WindowDriver* WindowDriver::active() {
    return current();
}

WindowDriver& WindowDriver::on(const QString& window) {
    steps_.push_back({window, {}});
    return *this;
}

// An act joins the last step queued. With none queued it opens one with an empty window name,
// which shown() accepts for any form.
WindowDriver& WindowDriver::run(std::function<void(Form&)> act) {
    if (steps_.empty()) on(QString());
    steps_.back().acts.push_back(std::move(act));
    return *this;
}

WindowDriver& WindowDriver::type(const QString& control, const QString& text) {
    return run([control, text](Form& f) {
        QObject* c = f.control(control);
        if (auto* e = qobject_cast<QLineEdit*>(c)) {
            e->setText(text);
            // setText emits only textChanged, so textEdited is sent by hand to reach handlers that
            // listen for typing.
            emit e->textEdited(text);
        } else if (auto* b = qobject_cast<QComboBox*>(c))
            b->setEditText(text);
        else if (auto* p = qobject_cast<QPlainTextEdit*>(c))
            p->setPlainText(text);
        else
            rt::reportScriptFailure(fail(QStringLiteral("no box to type into: ") + control, f));
    });
}

WindowDriver& WindowDriver::pick(const QString& control, int index) {
    return run([control, index](Form& f) {
        QObject* c = f.control(control);
        if (auto* b = qobject_cast<QComboBox*>(c)) {
            b->setCurrentIndex(index);
            // setCurrentIndex does not emit activated; DriveList, for one, reports a new drive
            // only on that signal.
            emit b->activated(index);
        } else if (auto* l = qobject_cast<QListWidget*>(c))
            l->setCurrentRow(index);
        else
            rt::reportScriptFailure(fail(QStringLiteral("no list to pick from: ") + control, f));
    });
}

WindowDriver& WindowDriver::click(const QString& control) {
    return run([control](Form& f) {
        if (auto* b = qobject_cast<QAbstractButton*>(f.control(control)))
            b->click();
        else
            rt::reportScriptFailure(fail(QStringLiteral("no button to click: ") + control, f));
    });
}

WindowDriver& WindowDriver::close() {
    // Uses the same mode as the window box, so the form's handlers can still refuse and leave it
    // open.
    return run([](Form& f) { f.unload(unloadControlMenu); });
}

void WindowDriver::shown(Form& f) {
    if (steps_.empty() || (!steps_.front().window.isEmpty() &&
                           steps_.front().window.compare(f.name(), Qt::CaseInsensitive) != 0)) {
        rt::reportScriptFailure(fail(steps_.empty() ? QStringLiteral("a modal show without a step")
                                                    : QStringLiteral("expected ") + steps_.front().window,
                                     f));
        // No act will end this show, so the form is hidden from the event loop, or showModal would
        // go on waiting. The unmatched step stays at the front of the queue.
        QTimer::singleShot(0, &f, [p = QPointer<Form>(&f)] {
            if (p) p->hideForm();
        });
        return;
    }
    // Taken off before its acts run, so an act that opens another modal form finds the following
    // step in front.
    Step step = std::move(steps_.front());
    steps_.pop_front();
    // The closure owns a copy of the step, and the pointer is tested before each act because an
    // earlier act may have deleted the form.
    QTimer::singleShot(0, &f, [p = QPointer<Form>(&f), step] {
        for (const auto& a : step.acts)
            if (p) a(*p);
    });
}

} // namespace forms
