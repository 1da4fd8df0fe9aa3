// The program zelmcurvano: the application object, then the program itself.
#include "zelmcurvano/program.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return zelm::runprogram(app);
}
