#pragma once
// The connect texts of the import's file sources (the ISAM format told to
// the access layer after ";Extended Properties="), the spreadsheet version
// and header-row questions, and the caption of the browser's data control.
#include "runtime/seams.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace extdata {

// The connect text of a source kind: format word + " " + version + options
// ("dBase III;", "Text; HDR=Yes;FMT=Delimited;;"); kind 8 is "btrieve;".
// None for Access (1), ODBC (12) and any kind outside 1..12.
std::optional<QString> connectfor(int16_t kind, const QString& password, const QString& xlsversion,
                                  const QString& xlsheader);

// The version text of a spreadsheet version answer ("97" or "Excel 97" ->
// "8.0;"), compared exactly, case included; empty when refused.
QString xlsversiontext(const QString& answer);

// A question of the database browser window (its answer box masks the
// typing when masked). Closed gives the window's close button (abortflag
// "O"); Cancelled its cancel button ("annul"). The browser installs the
// real answerer.
struct BrowserQuestion {
    QString text;
    bool masked = false;
    QString describe() const { return text; }
};
rt::Seam<BrowserQuestion, rt::ConsoleReply>& browserquestionSeam();

// Builds the connect text of the import's sourcekind into connecttext and
// the access layer's extended properties; kind 7 asks the password (message
// 809, masked). Kind 1, or an abandoned question (the browser window is then
// unloaded), leaves both unchanged.
void isamconnect();

// Once the table is open the Paradox password is no longer kept: "pwd=...;"
// becomes "pwd=;" in connecttext and the extended properties.
void forgetpassword();

// Asks the spreadsheet version (message 1336) and whether row 1 names the
// columns (message 1337; the default follows the language, "oui" or "yes").
// 1 when both were taken; 0 when an input window was closed, or when a
// refused answer was not asked again (abortflag "O", cmdcount + 1, the
// browser window unloaded). The raw version answer goes to xlsversion.
int16_t xlsoptions(QString& version, QString& header);

// The browser's data control shows the source file's path (core curfilename).
void datacaption();

} // namespace extdata
