#pragma once
// For window tests: acts on a modal window once it is on the screen.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace forms {

// Runs act on the first visible top-level window of type W once it is up.
template <class W> void whenShown(std::function<void(W&)> act) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<W*>(w); d && d->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(*d);
                return;
            }
    });
    timer->start();
}

} // namespace forms
