#include "zelmcurvano/series/commands.h"

#include "zelmcurvano/core/PRINCIPZ.h"
#include "zelmcurvano/series/SUITSZ.h"
#include "zelmcurvano/series/equation.h"

namespace series {

void installcommands() {
    core::setcommand(QStringLiteral("progequa"), [](const QString&) { progequa(); });
    core::setcommand(QStringLiteral("suites logistic 1"), [](const QString&) { logisticchoice(); });
    core::setcommand(QStringLiteral("suites logistic 2"), [](const QString&) { progsuit4(); });
    core::setcommand(QStringLiteral("suites chrono param"), [](const QString&) { progsuit3(); });
    core::setcommand(QStringLiteral("suites complex jo"), [](const QString&) { progsuit1(); });
    core::setcommand(QStringLiteral("suites bernouilli"), [](const QString&) { progsuitberno(); });
    core::setcommand(QStringLiteral("proggame"), [](const QString&) { proggame(); });
}

} // namespace series
