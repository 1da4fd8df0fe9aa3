#pragma once
// Whole numbers between the bases 2 to 16: up to 20 source lines, each
// converted to one target line (the result or the message for that line).
#include <QString>
#include <QStringList>
#include <cstdint>

namespace dorvik {

constexpr int baseLinesMax = 20;

// Message n (1..6) of the tool in a language.
QString baseMessage(int n, int16_t lang);

// One line in base from (2..16) to base to; the result or a line message.
QString convertLine(const QString& line, int from, int to, int16_t lang, bool* stop = nullptr);
// Digits of a value 0..2147483647 in a base 2..16 ("0" for 0).
QString toBase(int64_t value, int base);

struct BaseRun {
    bool tooMany = false; // message 6 is shown before the lines
    QStringList boxes;    // messages shown in boxes after the lines
    QStringList target;   // lines appended to the target
};
// The conversion button: from or to 0 when that base is not selected. A
// source-base-10 line that is no number ends the run with the platform's
// conversion message.
BaseRun convertLines(const QStringList& source, int from, int to, int16_t lang);

// The tool window; returns when it is closed.
void runBaseTool(int16_t lang);

} // namespace dorvik
