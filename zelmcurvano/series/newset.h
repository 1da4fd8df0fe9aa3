#pragma once
// The graph parameters every new data set needs, asked when a module has
// computed one (the equation and series generators, the bellows tools, the
// merge), and the initialisation of its comment file.
#include <QString>
#include <cstdint>

namespace series {

// Asks the significant figures of y and x, the columns (20..80) and lines
// (5..25) of the graph and the title (offered: the origin text of modid, cut
// or padded to 50), and sets them with the revision in core's parambuf. An
// empty answer offers message 1140: No takes the default ("5", "5", "80",
// "25"). Writes nothing to a file. count, first, ratio and variation
// describe a series (0 from modules that make none).
void newfileparams(int32_t count, float first, float ratio, float variation);

// The revision of parambuf: "v6", or "0 " in the screen-shadow mode.
void setrevision();

// The origin text offered as the title for modid (read from core's state).
QString origintext(int32_t count, float first, float ratio, float variation);

// The description of a recurrent series of module modid ("progsuitb2",
// "progsuitc2", "progsuit3", "progsuit4"), in the language of core's lang;
// cycles is read for "progsuit3" only.
QString seriesdesc(const QString& modid, float first, float variation, float ratio, int32_t cycles);

// Asks at the console whether to initialise the comment file; unless the
// answer is "n"/"N", writes records 1..25 of file #4 (open with commentlen
// 82 or 212) with blank text and label, and marks file 4 modified. An
// abandoned question clears the abort switch and initialises.
void initcomments();

} // namespace series
