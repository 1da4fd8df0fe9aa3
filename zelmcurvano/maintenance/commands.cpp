/*
 * Ties the command words of data maintenance to the functions that carry them out, by registering
 * one small function per word with core::setcommand. The words have no effect through this table
 * until installcommands has run.
 */
#include "zelmcurvano/maintenance/commands.h"

#include "zelmcurvano/maintenance/AJOUTZ.h"
#include "zelmcurvano/maintenance/FUSIONZ.h"
#include "zelmcurvano/maintenance/RETREAT.h"
#include "zelmcurvano/maintenance/checker.h"
#include "zelmcurvano/maintenance/deletion.h"
#include "zelmcurvano/mainwin/PRINCIPZ.h"

namespace maintenance {

void installcommands() {
    core::setcommand(QStringLiteral("symxy"), [](const QString&) { symxy(); });
    core::setcommand(QStringLiteral("traitement-mono"), [](const QString&) { traitementmono(); });
    core::setcommand(QStringLiteral("suppression"), [](const QString&) { suppression(); });
    core::setcommand(QStringLiteral("détection"), [](const QString&) { detectionmodule(); });
    core::setcommand(QStringLiteral("fusion"), [](const QString&) { fusion(); });
    core::setcommand(QStringLiteral("traitement-multi"), [](const QString&) { traitementmulti(); });
    // The text handed over with the command is ignored, as for the other words; progajout gets an
    // empty one.
    core::setcommand(QStringLiteral("progajout"), [](const QString&) { progajout(QString()); });
}

} // namespace maintenance
