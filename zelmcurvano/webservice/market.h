#pragma once
// The market-data commands: "progrealtime" (real-time stock quotes) and
// "progcurrencies" (currency cross rates), with the provider's currency list.
#include <QString>
#include <cstdint>

namespace webservice {

void callrealtime();
void callcurrencies();

// Splits "from USD to EUR" (the words in small letters, "from" first) into
// the two codes, trimmed and in capitals: 1, or 0 with the codes unchanged.
int16_t fromto(const QString& answer, QString& from, QString& to);
// Fills curactive and curobsolete from the provider's list text: 1 when a
// code was found, 0 when none was or the parse failed.
int16_t parsecurlist(const QString& text);
// Fetches the list text and writes it to the list file; empty after a
// failure. An answer the provider marks as an error asks whether to try
// again: Yes leaves `again` true (the identification is asked again), No
// sets the abort switch.
QString listcurrencies(bool* again = nullptr);
// The message of the code check (1318 obsolete, 1319 unknown), 0 when both pass.
int16_t codecheck(const QString& from, const QString& to);
// The list file in the work folder.
QString currencylistpath();

} // namespace webservice
