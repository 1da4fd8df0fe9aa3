// The program zelmcurvano: the application object, then the program itself.
#include "zelmcurvano/program.h"

#include "runtime/eventguard.h"

int main(int argc, char** argv) {
    rt::GuardedApplication app(argc, argv);
    return zelm::runprogram(app);
}
