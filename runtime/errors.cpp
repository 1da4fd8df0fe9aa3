/*
 * Turns run-time error numbers into exceptions with a French or English description, and maps
 * errno values onto those numbers. raise builds an Error, whose constructor looks the text up by
 * number and picks the language at that moment. The two hooks are function-local statics handed
 * out by reference, so the program can set them at any time. An Error keeps the wording it was
 * built with, even if the language changes later.
 */
#include "runtime/errors.h"
#include "runtime/eventhook.h"
#include "runtime/platformlang.h"

#include <cerrno>

namespace rt {

namespace {

// One error number with both wordings. The numbers without a name in ErrNo stand as plain figures.
struct Text {
    int number;
    const char *english, *french;
};

// The run time's descriptions, in English and in French.
constexpr Text texts[] = {
    {3, "Return without GoSub", "Return sans GoSub"},
    {errInvalidCall, "Invalid procedure call or argument", "Argument ou appel de procédure incorrect"},
    {errOverflow, "Overflow", "Dépassement de capacité"},
    {errOutOfMemory, "Out of memory", "Mémoire insuffisante"},
    {errSubscript, "Subscript out of range", "L'indice n'appartient pas à la sélection"},
    {10, "This array is fixed or temporarily locked", "Ce tableau est fixe ou temporairement verrouillé"},
    {errDivByZero, "Division by zero", "Division par zéro"},
    {errTypeMismatch, "Type mismatch", "Type incompatible"},
    {14, "Out of string space", "Espace de chaîne insuffisant"},
    {28, "Out of stack space", "Espace de pile insuffisant"},
    {35, "Sub or Function not defined", "Sub ou Function non définie"},
    {errBadFileNameOrNumber, "Bad file name or number", "Nom ou numéro de fichier incorrect"},
    {errFileNotFound, "File not found", "Fichier introuvable"},
    {errBadFileMode, "Bad file mode", "Mode d'accès au fichier incorrect"},
    {errFileAlreadyOpen, "File already open", "Fichier déjà ouvert"},
    {errDeviceIO, "Device I/O error", "Erreur d'entrée/sortie de périphérique"},
    {errFileExists, "File already exists", "Ce fichier existe déjà"},
    {errBadRecordLength, "Bad record length", "Longueur d'enregistrement incorrecte"},
    {errDiskFull, "Disk full", "Disque plein"},
    {errPastEndOfFile, "Input past end of file", "L'entrée dépasse la fin de fichier"},
    {errBadRecordNumber, "Bad record number", "Numéro d'enregistrement incorrect"},
    {errBadFileName, "Bad file name", "Nom de fichier incorrect"},
    {errTooManyFiles, "Too many files", "Trop de fichiers"},
    {errDeviceUnavailable, "Device unavailable", "Périphérique non disponible"},
    {errPermissionDenied, "Permission denied", "Permission refusée"},
    {errDiskNotReady, "Disk not ready", "Disque non prêt"},
    {errRenameAcrossDisks, "Can't rename with different drive",
     "Impossible de renommer avec un lecteur différent"},
    {errPathFileAccess, "Path/File access error", "Erreur d'accès au chemin/fichier"},
    {errPathNotFound, "Path not found", "Chemin d'accès introuvable"},
    {91, "Object variable or With block variable not set",
     "Variable objet ou variable de bloc With non définie"},
    {94, "Invalid use of Null", "Utilisation incorrecte de Null"},
    {380, "Invalid property value", "Valeur de propriété incorrecte"},
    {381, "Invalid property array index", "Index de tableau de propriétés incorrect"},
    {errObjectRequired, "Object required", "Objet requis"},
    {429, "ActiveX component can't create object", "Un composant ActiveX ne peut pas créer d'objet"},
    {438, "Object doesn't support this property or method", "Propriété ou méthode non gérée par cet objet"},
    {440, "Automation error", "Erreur Automation"},
    {481, "Invalid picture", "Image incorrecte"},
    {482, "Printer error", "Erreur d'imprimante"},
    {errCancel, "Cancel was selected.", "L'option Annuler a été choisie."},
};

} // namespace

// The reference is to the hook itself: assigning to it installs a language choice, and assigning
// an empty function takes it out again.
std::function<bool()>& errorLanguageHook() {
    static std::function<bool()> hook;
    return hook;
}

// Asked anew on each call, so a change of the program's language shows in the next text made.
bool frenchErrors() {
    const auto& hook = errorLanguageHook();
    return hook ? hook() : platformFrenchAsked();
}

// Both texts must be UTF-8, as the accented French ones are decoded from it.
QString errorWords(const char* french, const char* english) {
    return QString::fromUtf8(frenchErrors() ? french : english);
}

// Searches the table from the top. A number that is not listed, such as 1000, gets the general
// application-defined text, so there is a description for any int.
QString errorText(int number) {
    for (const Text& t : texts)
        if (t.number == number) return errorWords(t.french, t.english);
    return errorWords("Erreur définie par l'application ou par l'objet",
                      "Application-defined or object-defined error");
}

// Builds the text for what(), for example "error 53: File not found". It is stored in the Error
// because what() returns a pointer that must stay valid.
static std::string makeWhat(int number, const QString& d) {
    return "error " + std::to_string(number) + ": " + d.toStdString();
}

Error::Error(int number) : Error(number, errorText(number)) {}

// The members are initialised in the order of their declaration, so what_ must stay declared after
// number_ and description_, from which it is made. The parameter has been moved from by then,
// hence description_ is read and not description.
Error::Error(int number, QString description)
    : number_(number), description_(std::move(description)), what_(makeWhat(number_, description_)) {}

// Delegates first and sets the line afterwards; the other constructors leave it at 0.
Error::Error(int number, QString description, int sourceline) : Error(number, std::move(description)) {
    sourceline_ = sourceline;
}

void raise(int number) {
    throw Error(number);
}

// Only codes without a case of their own take the fallback, so a caller's fallback never hides a
// full disk or a missing file.
int errnoToErr(int e, int fallback) {
    switch (e) {
    case ENOENT: return errFileNotFound;
    case ENOTDIR: return errPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return errPermissionDenied;
    case EEXIST: return errFileExists;
    // A used-up quota counts as a full disk.
    case ENOSPC:
    case EDQUOT: return errDiskFull;
    case EMFILE:
    case ENFILE: return errTooManyFiles;
    case EIO: return errDeviceIO;
    case EXDEV: return errRenameAcrossDisks;
    case ENAMETOOLONG:
    case EINVAL: return errBadFileName;
    case EISDIR:
    case EBUSY:
    case ETXTBSY: return errPathFileAccess;
    case ENOMEM: return errOutOfMemory;
    default: return fallback;
    }
}

// Differs from errnoToErr for opens: refused access is 75 here and 70 there, and a missing file
// depends on its folder.
int openErrnoToErr(int e, bool folderExists) {
    switch (e) {
    case ENOENT: return folderExists ? errFileNotFound : errPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return errPathFileAccess;
    // Codes not treated here follow the general mapping, with 75 as the last resort.
    default: return errnoToErr(e);
    }
}

// Empty until the program sets it; callers must test it before the call, as an empty std::function
// throws.
std::function<void(std::exception_ptr)>& eventFailureHook() {
    static std::function<void(std::exception_ptr)> hook;
    return hook;
}

} // namespace rt
