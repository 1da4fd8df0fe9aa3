#pragma once
// The rich-text subset of the help texts: groups, \par, \line, \tab, \b,
// \i, \ul (with their 0 and \ulnone forms), \fsN, \plain, \pard, \'hh in
// Windows-1252, \uN with its replacement character, and the escapes \\ \{
// \}. Font, colour and style tables, \info and \* destinations are skipped;
// any other control word is ignored.
#include <QByteArray>
#include <QString>

class QTextDocument;

namespace dorvik {

// Fills a document from rich text (the document is cleared first). False
// when the text does not begin with "{\rtf". Damage (a bad character code,
// unmatched braces) is passed over, so the document holds what could be
// read, and damage then says what was wrong first (else it is emptied).
bool readRichText(const QByteArray& rtf, QTextDocument& doc, QString* damage = nullptr);
// Writes a document as rich text of the same subset (bold, italic,
// underline and size per run).
QByteArray writeRichText(const QTextDocument& doc);

} // namespace dorvik
