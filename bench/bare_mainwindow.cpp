// The bare Qt program the start benchmark compares the program's start
// with: a QMainWindow with a menu bar, linked with Qt Widgets alone, that
// ends at once when the window is first painted.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <cstdio>
#include <cstdlib>

namespace {

class EndAtFirstPaint : public QObject {
  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            std::fflush(nullptr);
            std::_Exit(0);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    EndAtFirstPaint end;
    app.installEventFilter(&end);
    QMainWindow w;
    w.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("&Quit"), &app, &QApplication::quit);
    w.resize(640, 480);
    w.show();
    app.exec();
    return 3; // never painted
}
