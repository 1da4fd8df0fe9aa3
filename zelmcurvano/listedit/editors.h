#pragma once
// The editors the editor module hands over to. Each leaves its next step in
// abortflag: "O" (abandoned), "files" (the editor menu), "param" or
// "parasel" (the parameter question), "textes" (the comment editor).
namespace listedit {

// The command "programme".
void modifmain();

void curveparamedit();
void pointedit();
void weightedit();
void colouredit();
void commentedit();
// The dialogues of a .tms (deseasonalisation) or .lin (two-criteria) set.
void tmsedit();
void linedit();
// The merge of a .tms or .lin set's working files at the end of a run.
void seriesmerge();

} // namespace listedit
