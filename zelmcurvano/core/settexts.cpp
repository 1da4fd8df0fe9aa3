/*
 * Builds the texts about replaced sets and leftover changes in French or English, around the paths
 * and the error text the caller passes in. The functions only return strings: showing them,
 * offering the matching buttons and acting on the answer belong to the caller. The language is
 * looked up at each call, so a text follows the language in force when it is built.
 */
#include "zelmcurvano/core/settexts.h"

#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/state.h"

namespace core {

namespace {

using core::french;
using core::tr2;

} // namespace

QString setreplacedmsg(const QString& path) {
    // The wording gives yes, no and cancel a meaning each, so a change to the buttons or to their
    // effect must be made in both languages here.
    return french()
               ? QStringLiteral("Le fichier : ") + path +
                     QStringLiteral(" a été remplacé par un autre utilisateur ou un autre programme depuis "
                                    "son ouverture ; oui : le remplacer par vos modifications, non : "
                                    "enregistrer vos modifications sous un autre nom, annuler : ne rien "
                                    "enregistrer maintenant (vos modifications sont conservées)")
               : QStringLiteral("The file : ") + path +
                     QStringLiteral(" has been replaced by another user or another program since it was "
                                    "opened ; yes : replace it by your changes, no : save your changes "
                                    "under another name, cancel : save nothing now (your changes are "
                                    "kept)");
}

// The path comes first, and the regrouping test expects this question by the first 25 characters
// of that path. Words put before it would break that test.
QString leftovermsg(const QString& path) {
    return path + tr2(" : une session interrompue a laissé des modifications non "
                      "enregistrées de ce fichier ; voulez-vous les reprendre ? (Non les "
                      "supprime)",
                      " : an interrupted session left unsaved changes to this file ; do "
                      "you want to take them back ? (No deletes them)");
}

QString damagedleftovermsg(const QString& path, const QString& kept) {
    return path +
           tr2(" : une session interrompue a laissé des modifications non "
               "enregistrées de ce fichier, mais elles sont endommagées et ne "
               "peuvent pas être reprises ; le fichier de données n'est pas modifié. "
               "Elles sont conservées à part dans : ",
               " : an interrupted session left unsaved changes to this file, but "
               "they are damaged and cannot be taken back ; the data file is not "
               "changed. They are kept aside in : ") +
           kept;
}

// The parentheses belong to the error: "disk full" gives " (disk full)" after the first clause,
// while an empty error adds nothing, not even an empty pair.
QString undofailedmsg(const QString& path, const QString& error) {
    return path +
           tr2(" : les fichiers de travail n'ont pas pu être remis en l'état",
               " : the work files could not be put back as they were") +
           (error.isEmpty() ? QString() : QStringLiteral(" (") + error + QLatin1Char(')')) +
           tr2(" ; les modifications non enregistrées de ce fichier ne seront pas "
               "enregistrées, elles seront conservées à part ; le fichier de données "
               "n'est pas modifié",
               " ; the unsaved changes to this file will not be saved, they will be "
               "kept aside ; the data file is not changed");
}

} // namespace core
