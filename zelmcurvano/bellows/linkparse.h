#pragma once
// The link-point records: the parser that checks one record of a link-point
// file, and the reader of an accepted link that places its line and chooses
// the CAD layer it goes into.
#include <QString>
#include <cstdint>

namespace bellows {

// One lower-cased record of a link-point file: "com", "leer", "nul",
// "oksec", "ok1".."ok4", "badmsg", "bad", or "err"/"errx" after an unexpected
// failure (Yes / No to message 257). first = 1 starts a new file. line1 and
// line2 hold the current section's lines; attrflag becomes 1 for a tagged
// record while the attribute list has room, 0 once it is full (1321).
QString linkrecordparse(int16_t first, QString record, int16_t maxline, QString& section, int16_t& line1,
                        int16_t& line2, int16_t& attrflag);

// The layer of an untagged link under condition code (1..7 one comparison
// against condvalues 1, 8 both and 9 either of condops 1 and 2): 2 inside,
// 1 outside; codes without a comparison give 1.
int16_t conditionlayer(int16_t code, float pcta, float pctb);

// Link k of the line-to-CAD tool: fills linkrecs(k) and linklines(k) from the
// text and returns its layer (0: in no layer). A text the record parser did
// not accept may raise a run-time error.
int16_t linkattrparse(const QString& text, int16_t k, int16_t code);

// The attribute of a link text (first "<" .. first ">" after it, cut to 15)
// and the text without the tag; false when there is no tag.
bool splitlinktag(const QString& text, QString& attr, QString& body);

// The layer of a link by its attribute: slot j of linkattrs gives j + 1 in
// "atr" mode, 1 in any other, 0 when no slot holds it.
int16_t attrlayer(const QString& attr);

} // namespace bellows
