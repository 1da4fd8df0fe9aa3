#pragma once
// The handlers of the ADO browser window (window 10) on
// extdata::state().odbc: its answer buttons, the data control's record
// events, the sort request and the primary key.
#include "zelmcurvano/extdata/search.h"

#include <QLocale>
#include <QString>
#include <QVariant>
#include <array>
#include <cstdint>

namespace extdata {

enum Button10 { selectionner, precedent, suivant, critere, cleprim, classement, finselect };

// commande1: the box's text, or defanswer for an empty box, into answer.
void ok10(const QString& text);
// commande2: "annul".
void cancel10();
// commande3: abandons the import, closing what is open.
void close10();
// The window's part of its close protocol, given confirmclose's answer: 1
// (No to 405, the program stays) closes the import's objects and abandons
// the import only.
void closeanswer10(int16_t answer);

// A field's value as window 10 shows it: a number in the system's number
// format (as the run time turns it into text), anything else as it reads,
// Null as nothing.
QString shownvalue10(const QVariant& v);

// Data control events by ADO reason (7 requery, 10 move, 12 first,
// 13 next, 14 previous, 15 last) and the record display in Texte1.
void willmove10(int reason);
void movecomplete10();
// A move of the data control: the two events around the recordset's move.
void move10(int reason);
// Refresh: the record source run again on the data control's connection
// (a table for command type 2, the query text for 1).
void refresh10();

// The ADO type's key kind: 1 number, 2 date or time, 3 text, 0 refused.
int32_t keykind(int16_t adotype);

// critère: one criterion on the current field joined to the curve's filter:
// its condition shown in curvewhere, its typed terms (what the end of
// selection searches with, bound, never put into the SQL text) in curveterms.
void critere10();
// The locale whose short date and decimal separator the typed terms follow
// (the system's unless a test sets another).
QLocale& critlocale();

void classement10();
void cleprim10();

// sélectionner: takes the current field into the selection (x or y of a
// curve, its record range) and leads to the next step; précédent and
// suivant move the current field.
void selectionner10();
void precedent10();
void suivant10();

// finselect: checks each curve has its x and y field, reads the records of
// each curve (its range, or the whole table) into the import's values,
// closes the import's objects and hands over to importxy.
void finselect10();

} // namespace extdata
