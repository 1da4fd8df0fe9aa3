#include "dralbo/tools.h"

#include "dralbo/convert.h"
#include "dralbo/layouts.h"
#include "dralbo/ui.h"
#include "runtime/errors.h"
#include "runtime/numfile.h"
#include "runtime/platformlang.h"
#include "runtime/seams.h"
#include "runtime/vbstr.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <cmath>

namespace dralbo {

namespace {

const QString info = QStringLiteral("information");

void infobox(const QString& text) {
    msgbox(text, buttonsOK, iconInfo, info);
}

// Writes bytes at a 1-based position of an existing file; error 75 for a
// read-only file, 53 for a missing one.
void writeat(const QString& path, int64_t pos, const QByteArray& bytes) {
    if (rt::GetAttr(path) & rt::attrReadOnly) rt::raise(rt::errPathFileAccess);
    const int n = rt::FreeFile();
    rt::fileOpen(n, path, rt::OpenMode::Binary, rt::Access::Default, rt::Share::LockReadWrite);
    try {
        rt::filePut(n, pos, bytes);
        rt::fileClose(n);
    } catch (...) {
        rt::fileClose(n);
        throw;
    }
}

QString nostatusmsg(const QString& file) {
    return bi(
        QStringLiteral("fichier : ") + file +
            QStringLiteral(" sans champ de statut (format antérieur à la conversion 1), rien n'est modifié"),
        QStringLiteral("file : ") + file +
            QStringLiteral(" has no status field (format older than conversion 1), nothing changed"));
}

QString unknownmsg(const QString& file) {
    return bi(QStringLiteral("fichier : ") + file +
                  QStringLiteral(" de format non reconnu, rien n'est modifié"),
              QStringLiteral("file : ") + file + QStringLiteral(" has no known format, nothing changed"));
}

QString errormsg(const rt::Error& e, const QString& file) {
    if (e.number() == rt::errFileNotFound || e.number() == rt::errPathNotFound ||
        e.number() == rt::errPathFileAccess)
        return pathmsg(file);
    return QStringLiteral("erreur : ") + e.description() + QStringLiteral(" fichier en cours :") + file;
}

// Whether a file of this kind and release holds a status field / a dates field.
bool hasstatus(Release r) {
    return r != Release::Unknown && r != Release::R0;
}

} // namespace

QString pathmsg(const QString& file) {
    return bi(QStringLiteral("erreur dans le chemin d'accès, vérifier que : ") + file +
                  QStringLiteral(" n'est pas protégé en écriture"),
              QStringLiteral("path error, make sure that : ") + file + QStringLiteral(" is not read only"));
}

QString anomalymsg(const QString& file) {
    return bi(QStringLiteral("le fichier : ") + file +
                  QStringLiteral(" présente une anomalie, sa conversion est interrompue"),
              QStringLiteral("the file : ") + file +
                  QStringLiteral(" has not expected format, its conversion is stopped"));
}

void unlockfile() {
    auto& s = state();
    s.pickedfile = opendialog();
    const QString name = s.pickedfile;
    if (name.isEmpty()) return;
    const Kind kind = filekind(name);
    if (kind == Kind::Other) {
        infobox(QStringLiteral("type de fichier non accepté/type of file not authorized"));
        return;
    }
    try {
        const FileLayout lay = detectrelease(name, kind);
        if (lay.release == Release::R0) return infobox(nostatusmsg(name));
        if (!hasstatus(lay.release)) return infobox(unknownmsg(name));
        // Only the in-use mark is cleared: a grid file keeps its own mark.
        if (rt::readFile(name).left(5) == "*****") writeat(name, 1, "00000");
    } catch (const rt::Error& e) {
        msgbox(errormsg(e, name), buttonsOK, iconError, info);
        return;
    }
    infobox(bi(QStringLiteral("fichier : ") + name + QStringLiteral(" déverrouillé"),
               QStringLiteral("file : ") + name + QStringLiteral(" unlocked")));
}

void setdateflag(const Folder& f) {
    auto& s = state();
    const QString scope = inputbox(QStringLiteral("Modification individuelle (a) ou par répertoire (b)?"),
                                   QStringLiteral("global/individuel"), QString());
    const QString which = inputbox(QStringLiteral("Séléction date=oui (a) ou date=non  (b)?"),
                                   QStringLiteral("date/non date"), QString());
    const QByteArray flag = which == QLatin1String("b") ? "n" : "o";
    // Only .xy files with a status field hold the dates field at byte 11.
    auto writable = [](const QString& name) {
        if (filekind(name) != Kind::Xy) return false;
        return hasstatus(detectrelease(name, Kind::Xy).release);
    };
    if (scope == QLatin1String("a")) {
        s.pickedfile = opendialog();
        const QString name = s.pickedfile;
        if (name.isEmpty()) return;
        try {
            if (filekind(name) != Kind::Xy) {
                infobox(QStringLiteral("type de fichier non accepté/type of file not authorized"));
                return;
            }
            const Release r = detectrelease(name, Kind::Xy).release;
            if (r == Release::R0) return infobox(nostatusmsg(name));
            if (!hasstatus(r)) return infobox(unknownmsg(name));
            writeat(name, 11, flag);
        } catch (const rt::Error& e) {
            msgbox(errormsg(e, name), buttonsOK, iconError, info);
            return;
        }
        infobox(bi(QStringLiteral("fichier : ") + name + QStringLiteral(" modifié"),
                   QStringLiteral("file : ") + name + QStringLiteral(" changed")));
    } else if (scope == QLatin1String("b")) {
        int count = 0;
        for (const QString& n : f.names) {
            const QString name = fullname(f.path, n);
            try {
                if (!writable(name)) continue;
                writeat(name, 11, flag);
                ++count;
            } catch (const rt::Error& e) { msgbox(errormsg(e, name), buttonsOK, iconError, info); }
        }
        infobox(bi(QString::number(count) + QStringLiteral(" fichiers modifiés"),
                   QString::number(count) + QStringLiteral(" files changed")));
    }
}

QString introtext() {
    static const char* fr[] = {
        "Cet utilitaire permet de convertir des fichiers de données issues de Curvano r2.0 créés "
        "précédemment aux "
        "mises à jour d'aout et septembre 2002 et janvier 2003. ",
        "En effet des modifications de structure des fichiers de données ont été faites, rendant de "
        "précédents "
        "fichiers incompatibles. ",
        "Procéder par étapes : en choisissant d'abord l'option 1 puis l'option 2 sur le fichier résultant de "
        "la 1° "
        "conversion et ainsi de suite.",
        "Les fichiers antérieurs sont sauvegardés avec l'extension .xy0 à la 1° conversion puis .xy1 à la 2° "
        "conversion, xy2 à la 3°...",
        "Le bouton libération sert à supprimer le drapeau 'en cours d'utilisation' d'un fichier de données",
        "Il permet aussi de connaître rapidement le contenu et la taille des fichiers de données d'un "
        "répertoire.",
        "NOTE 1 : la limite maximum de taille des fichiers pouvant être traités est de l'ordre de 2 Go : en "
        "cas de "
        "doute faire une sauvegarde manuelle des fichiers.",
        "NOTE 2 : cet utilitaire traite tous les fichiers d'un seul répertoire : pour exclure certains "
        "fichiers il "
        "faut les isoler dans un autre répertoire."};
    static const char* en[] = {
        "This utilitary can be used to convert data files from Curvano r2.0 created befores updates of "
        "august & "
        "september 2002 and january 2003. ",
        "Due to changes in the structure of data files, such files are not compatible with further "
        "releases. ",
        "Proceed in steps : choose at first option 1 then option 2 on the file resulting from the first "
        "conversion "
        "and so on.",
        "Original files are saved with extension .xy0 at the first step then .xy1 at the second step, .xy2 "
        "at third "
        "step...",
        "Button 'unlock' can be used to reinitialise the flag 'in use' of a data file.",
        "It gives also a quick view of the datafiles' content and size in a directory.",
        "NOTA 1 : a limit of size of the files being processed safely is around 2 Go : in case of doubt make "
        "a "
        "manual backup of files.",
        "NOTA 2 : This utility operates all files from only one directory : to avoid some files isolate them "
        "in "
        "another directory."};
    const bool french = state().convlang == QLatin1String("F");
    const QString br = state().convcrlf;
    QString t;
    for (int i = 0; i < 8; ++i) {
        if (i > 0) t += br;
        if (i >= 6) t += br;
        t += QString::fromUtf8(french ? fr[i] : en[i]);
    }
    return t;
}

Captions captions() {
    if (state().convlang == QLatin1String("F"))
        return {QStringLiteral("lancer les conversions"),
                QStringLiteral("sortie"),
                QStringLiteral("données"),
                QStringLiteral("langage"),
                QStringLiteral("aide"),
                QStringLiteral("résumé")};
    return {QStringLiteral("run updates"), QStringLiteral("exit"), QStringLiteral("data"),
            QStringLiteral("language"),    QStringLiteral("help"), QStringLiteral("summary")};
}

QString helptext() {
    const QString br = state().convcrlf;
    return bi(
        QStringLiteral("Utilisation des commandes : ") + br +
            QStringLiteral(
                "Analyse : permet de déterminer les conversions à effectuer en fonction de chaque fichier") +
            br +
            QStringLiteral(
                "Libération : permet de dévérouiller un fichiern de données (cela est nécesaire avec une "
                "ancienne version du logiciel, alors que la version actuelle n'interdit pas l'accès au "
                "fichier mais informe qu'il est déjà en cours d'utilisation)") +
            br +
            QStringLiteral(
                "Convertir : lance la conversion pour l'ensemble des fichiers du répertoire sélectionné") +
            br + QStringLiteral("Langage : permet de choisir le français, la langue par défaut est anglais") +
            br +
            QStringLiteral(
                "Résumé : permet d'obtenir un descriptif sommaire des fichiers de données d'un répertoire "
                "comportant : le nom du graphique, le nombre de courbes, le nombre total de points.") +
            br +
            QStringLiteral(
                "Les commandes analyse, conversion & résumé fonctionnent sur le répertoire sélectionné "
                "tandis que la commande libération fonctionne sur un fichier particulier sélectionné "
                "indépendamment des listes de fichiers et répertoires affichées."),
        QStringLiteral("Use of the commands : ") + br +
            QStringLiteral("Analyse : shows what conversion is necessary for each file") + br +
            QStringLiteral(
                "Unlock : unlock a data file (that is necessary for a past release of the software, the "
                "recent releases only inform that a data file is already in use and don't prevent its "
                "access)") +
            br +
            QStringLiteral("Conversion : do the conversion for the set of files in the selected directory") +
            br + QStringLiteral("Language : choice of french instead of english") + br +
            QStringLiteral(
                "Summary : displays a brief statement upon each datafile in a directory with : graph name, "
                "number of curves, total numbre of points.") +
            br +
            QStringLiteral(
                "The commands analyse, conversion & summary act on the selected directory whereas the "
                "unlock command acts only on a particular file selected independantly of the lists of "
                "files and directories currently displayed."));
}

bool canwritedir(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    // A name of its own, so that no file of the user is replaced or deleted.
    QTemporaryFile probe(fullname(folder, QStringLiteral("nofile.XXXXXX")));
    return probe.open();
}

QString bittest(int16_t& value, int16_t k) {
    if (k < 1 || k > 8) rt::raise(rt::errInvalidCall);
    int bits[9] = {};
    for (int n = 7; n >= 0; --n) {
        const int p = 1 << n;
        if (p > value) {
            bits[n + 1] = 0;
        } else {
            bits[n + 1] = 1;
            value = static_cast<int16_t>(value - p);
        }
    }
    return bits[k] ? QStringLiteral("1") : QStringLiteral("0");
}

int16_t lengthok(int32_t len, int16_t index, const QString& name) {
    auto& s = state();
    if (index < 1 || index > 3) {
        errorquestion(rt::errorText(rt::errSubscript), 0, name);
        return 0;
    }
    const int product = s.recsizes[index] * s.curvecount;
    if (product > 32767 || product < -32768) return 0;
    // Up to the last byte of the comment block: the separator behind it is
    // gone from a file that ends there, as every file from R2 on may.
    const int64_t e = int64_t(product) + int64_t(s.pointcount) * 30 + s.firstcurvepos + s.commentblock + 1;
    if (e > INT32_MAX || e < INT32_MIN) return 0;
    return len >= e ? 1 : 0;
}

void dialogfile(int16_t) {}

void conversionchoice(const Folder& f) {
    const QString a = inputbox(
        bi(QStringLiteral("voulez-vous lancer conversion 1 (1) ou conversion 2 (2) ou conversion 3 (3) ou "
                          "conversion 4 (4) ou conversion 5 (5)?"),
           QStringLiteral("do you want to run conversion1 (1) or conversion 2 (2) or conversion 3 (3) or "
                          "conversion 4 (4) or conversion 5 (5)?")),
        bi(QStringLiteral("choix du programme"), QStringLiteral("program selection")), QStringLiteral("1"));
    if (a == QLatin1String("1"))
        conv1(f);
    else if (a == QLatin1String("2"))
        conv2(f);
    else if (a == QLatin1String("3"))
        conv3(f);
    else if (a == QLatin1String("4"))
        conv4(f);
    else if (a == QLatin1String("5")) {
        conv5a(f);
        conv5b(f);
        conv5c(f);
    }
}

void datachoice(const Folder& f) {
    msgbox(
        bi(QStringLiteral(
               "Vous pouvez grace à cette commande modifier le statut '0 : en cours d'utilisation' ainsi "
               "que les autres paramêtres suivants :"),
           QStringLiteral("You can thanks to this command change the status  '0 : already in use' so as the "
                          "folloowing parameters :")) +
            state().convcrlf + QStringLiteral("'1 : date/non date' : "),
        buttonsOK, iconNone, QStringLiteral("dralbo"));
    const QString a =
        inputbox(QStringLiteral("Entrez votre choix"), QStringLiteral("Modification de données"), QString());
    if (a == QLatin1String("0"))
        unlockfile();
    else if (a == QLatin1String("1"))
        setdateflag(f);
}

void languagechoice() {
    for (;;) {
        const QString a =
            inputbox(QStringLiteral("choisissez français (select french) 'f' ou anglais (or english) 'a'"),
                     QStringLiteral("choix de la langue/language selection"), QStringLiteral("f"));
        if (a == QLatin1String("f") || a == QLatin1String("F")) {
            state().convlang = QStringLiteral("F");
            rt::usePlatformFrench(true);
            return;
        }
        if (a == QLatin1String("a") || a == QLatin1String("A")) {
            state().convlang = QStringLiteral("A");
            rt::usePlatformFrench(false);
            return;
        }
    }
}

void helpbox() {
    msgbox(helptext(), buttonsOK, iconInfo, QStringLiteral("aide/help"));
}

bool renamecopies(const Folder& f, QString& text) {
    const QString br = state().convcrlf;
    text =
        bi(QStringLiteral(
               "Cette commande permet de restaurer l'extension '.xy' pour des fichiers renommés en '.xyN'") +
               br + QStringLiteral("Sélectionnez le répertoire puis vous devrez entrer la valeur 'N'"),
           QStringLiteral("This command restore the extension 'xy' for files having been renamed in 'xyN'") +
               br + QStringLiteral("Select the directory and then you will have to enter the value 'N'"));
    QString answer;
    for (;;) {
        answer = inputbox(bi(QStringLiteral("valeur'N' svp ou 'q' pour abandonner"),
                             QStringLiteral("value 'N' please or 'q' to give up")),
                          QStringLiteral("renaming/renommage"), QString());
        if (!rt::IsNumeric(answer)) return false;
        const double v = std::floor(rt::CDbl(answer));
        if (v >= 1 && v <= 8) break;
    }
    const QString ending = QStringLiteral(".xy") + answer;
    try {
        for (const QString& name : f.names) {
            if (name.right(4).toLower() != ending) continue;
            // Only the digit goes: the rest of the name stays as it is on disk.
            rt::Name(fullname(f.path, name), fullname(f.path, name.left(name.size() - 1)));
        }
    } catch (const rt::Error&) { return false; }
    return true;
}

} // namespace dralbo
