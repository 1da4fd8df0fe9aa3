#include "dralbo/form1.h"
#include "dralbo/qtseams.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    dralbo::installQtSeams();
    dralbo::Form1 w;
    w.show();
    return app.exec();
}
