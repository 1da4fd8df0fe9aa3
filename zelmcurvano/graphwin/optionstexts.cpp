/*
 * Supplies the fixed contents of the plot options window: one table that describes its controls,
 * and short lists of choices in French or English. The table is built once and shared by
 * reference, while each list function builds a new list at every call and hands it over by value.
 * Nothing here keeps the current language or the user's choice: the caller passes the language as
 * a flag, and in the window a choice is held as a row number. The order of the entries is
 * therefore part of the contract, in the table as well as in the lists.
 */
#include "zelmcurvano/graphwin/optionstexts.h"

namespace graphwin {

// Each row gives the control's name, kind, enclosing frame, then left, top, width and height, then
// the tag, the design caption and the two captions by language. A position counts from the parent,
// so Option13 at 300, 250 inside Cadre5 at 30, 1150 stands at about 330, 1400 in the window. The
// names are keys, compared with their case: the window's constructor picks the multi-line help box
// by "Texte1" and the default button by "commande1", and it looks up Label1 to Label3 to colour
// them. Renaming a row means changing those places as well.
const std::vector<OptDesign>& optdesigns() {
    // A frame's row must stand before the rows that name it, because the window finds the parent
    // by name while it makes the controls one after another. The fields are filled by position,
    // and two neighbouring numbers or strings that change places still compile. The tag is
    // separate from the frame: coche17 lies in Cadre6 with an empty tag, and the window then sets
    // none. In a button caption "&&" shows one ampersand, since Qt reads a single one as a
    // shortcut mark. Liste1 to Liste3 are 240 high, one row, and the window's scrolling code
    // counts on that when it selects the row at the top.
    static const std::vector<OptDesign> d = {
    {QStringLiteral("Texte1"), OptKind::TextBox, QStringLiteral(""), 30, 120, 8535, 975, QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    {QStringLiteral("Cadre5"), OptKind::Frame, QStringLiteral(""), 30, 1150, 3135, 550, QStringLiteral("frame5"), QStringLiteral("Informations"), QStringLiteral("Informations"), QStringLiteral("Informations")},
    {QStringLiteral("Option13"), OptKind::Option, QStringLiteral("Cadre5"), 300, 250, 750, 195, QStringLiteral("frame5"), QStringLiteral("tout"), QStringLiteral("Tout"), QStringLiteral("All")},
    {QStringLiteral("Option14"), OptKind::Option, QStringLiteral("Cadre5"), 1300, 250, 750, 255, QStringLiteral("frame5"), QStringLiteral("axes"), QStringLiteral("Axes"), QStringLiteral("Axis")},
    {QStringLiteral("Option15"), OptKind::Option, QStringLiteral("Cadre5"), 2300, 250, 750, 255, QStringLiteral("frame5"), QStringLiteral("rien"), QStringLiteral("Rien"), QStringLiteral("Nothing")},
    {QStringLiteral("check4"), OptKind::CheckBox, QStringLiteral(""), 30, 1750, 1590, 255, QStringLiteral(""), QStringLiteral("echelle fixe"), QStringLiteral("Echelle fixe"), QStringLiteral("Fixed scale")},
    {QStringLiteral("Check8"), OptKind::CheckBox, QStringLiteral(""), 1800, 1750, 1330, 250, QStringLiteral(""), QStringLiteral("N && B"), QStringLiteral("N && B"), QStringLiteral("B && W")},
    {QStringLiteral("Coche8"), OptKind::CheckBox, QStringLiteral(""), 30, 2050, 1605, 255, QStringLiteral(""), QStringLiteral("filtre"), QStringLiteral("filtre souris"), QStringLiteral("mouse filter")},
    {QStringLiteral("ListeModifiable5"), OptKind::Combo, QStringLiteral(""), 1800, 2040, 1350, 315, QStringLiteral(""), QStringLiteral("1"), QStringLiteral(""), QStringLiteral("")},
    {QStringLiteral("Cadre7"), OptKind::Frame, QStringLiteral(""), 3240, 1095, 2775, 1400, QStringLiteral("frame7"), QStringLiteral("autres options graphiques"), QStringLiteral("autres options graphiques"), QStringLiteral("other graphic options")},
    {QStringLiteral("Coche7"), OptKind::CheckBox, QStringLiteral("Cadre7"), 120, 300, 2500, 250, QStringLiteral("frame7"), QStringLiteral("graphique avec grille"), QStringLiteral("graphique avec grille"), QStringLiteral("graph with grid")},
    {QStringLiteral("Check2"), OptKind::CheckBox, QStringLiteral("Cadre7"), 120, 550, 2500, 250, QStringLiteral("frame7"), QStringLiteral("image de fond"), QStringLiteral("Image de fond"), QStringLiteral("Back picture")},
    {QStringLiteral("Coche16"), OptKind::CheckBox, QStringLiteral("Cadre7"), 120, 800, 2500, 250, QStringLiteral("frame7"), QStringLiteral("affichage progressif"), QStringLiteral("Affichage progressif"), QStringLiteral("progressive display")},
    {QStringLiteral("Coche13"), OptKind::CheckBox, QStringLiteral("Cadre7"), 120, 1050, 1500, 250, QStringLiteral("frame7"), QStringLiteral("trait épais"), QStringLiteral("Traits épais"), QStringLiteral("Thick lines")},
    {QStringLiteral("ListeModifiable2"), OptKind::Combo, QStringLiteral("Cadre7"), 1800, 1050, 855, 300, QStringLiteral("frame7"), QStringLiteral("ListeModifiable2"), QStringLiteral(""), QStringLiteral("")},
    {QStringLiteral("Cadre6"), OptKind::Frame, QStringLiteral(""), 6120, 1100, 2415, 1400, QStringLiteral("frame6"), QStringLiteral("options diverses"), QStringLiteral("options diverses"), QStringLiteral("miscellaneous")},
    {QStringLiteral("coche17"), OptKind::CheckBox, QStringLiteral("Cadre6"), 120, 240, 2100, 195, QStringLiteral(""), QStringLiteral("cumul"), QStringLiteral("cumul"), QStringLiteral("cumul")},
    {QStringLiteral("Coche9"), OptKind::CheckBox, QStringLiteral("Cadre6"), 120, 450, 2100, 255, QStringLiteral("frame6"), QStringLiteral("regression"), QStringLiteral("régression"), QStringLiteral("regression")},
    {QStringLiteral("check5"), OptKind::CheckBox, QStringLiteral("Cadre6"), 120, 675, 2100, 255, QStringLiteral("frame6"), QStringLiteral("impression"), QStringLiteral("Impression"), QStringLiteral("To printer")},
    {QStringLiteral("check3"), OptKind::CheckBox, QStringLiteral("Cadre6"), 120, 900, 2100, 255, QStringLiteral("frame6"), QStringLiteral("vérifier options"), QStringLiteral("Vérifier options"), QStringLiteral("Check options")},
    {QStringLiteral("Coche14"), OptKind::CheckBox, QStringLiteral("Cadre6"), 120, 1125, 2100, 255, QStringLiteral(""), QStringLiteral("couleur de fond auto"), QStringLiteral("couleur de fond auto"), QStringLiteral("auto back color")},
    {QStringLiteral("Cadre2"), OptKind::Frame, QStringLiteral(""), 30, 2500, 2895, 3500, QStringLiteral("frame2"), QStringLiteral("réglage des graduations"), QStringLiteral("Réglage graduations"), QStringLiteral("Graduations tuning")},
    {QStringLiteral("Coche1"), OptKind::CheckBox, QStringLiteral("Cadre2"), 100, 350, 1935, 255, QStringLiteral("frame2"), QStringLiteral("axe y écran"), QStringLiteral("axe y écran"), QStringLiteral("axis y screen")},
    {QStringLiteral("Coche2"), OptKind::CheckBox, QStringLiteral("Cadre2"), 100, 700, 1890, 255, QStringLiteral("frame2"), QStringLiteral("axe x écran"), QStringLiteral("axe x écran"), QStringLiteral("axis x screen")},
    {QStringLiteral("Coche3"), OptKind::CheckBox, QStringLiteral("Cadre2"), 120, 1050, 2500, 255, QStringLiteral("frame2"), QStringLiteral("axe y imprimante"), QStringLiteral("axe y imprimante"), QStringLiteral("axis y printer")},
    {QStringLiteral("Coche4"), OptKind::CheckBox, QStringLiteral("Cadre2"), 100, 1400, 2500, 255, QStringLiteral("frame2"), QStringLiteral("axe x imprimante"), QStringLiteral("axe x imprimante"), QStringLiteral("axis x printer")},
    {QStringLiteral("Coche5"), OptKind::CheckBox, QStringLiteral("Cadre2"), 100, 1750, 1575, 255, QStringLiteral("frame2"), QStringLiteral("horizontal"), QStringLiteral("horizontal"), QStringLiteral("horizontal")},
    {QStringLiteral("Coche6"), OptKind::CheckBox, QStringLiteral("Cadre2"), 100, 2100, 1455, 255, QStringLiteral("frame2"), QStringLiteral("vertical"), QStringLiteral("vertical"), QStringLiteral("vertical")},
    {QStringLiteral("Coche10"), OptKind::CheckBox, QStringLiteral("Cadre2"), 100, 2450, 2745, 255, QStringLiteral("frame2"), QStringLiteral("hauteur fenêtre X,Y"), QStringLiteral("hauteur fenêtre XY"), QStringLiteral("height window XY")},
    {QStringLiteral("ListeModifiable1"), OptKind::Combo, QStringLiteral("Cadre2"), 120, 2900, 855, 330, QStringLiteral("frame2"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral("")},
    {QStringLiteral("Label4"), OptKind::Label, QStringLiteral("Cadre2"), 1320, 2900, 615, 375, QStringLiteral(""), QStringLiteral("écart noms"), QStringLiteral("écarts noms"), QStringLiteral("names intervals")},
    {QStringLiteral("interspbox"), OptKind::TextBox, QStringLiteral("Cadre2"), 1920, 2900, 735, 315, QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    {QStringLiteral("Cadre3"), OptKind::Frame, QStringLiteral(""), 3000, 2500, 2895, 3500, QStringLiteral("frame3"), QStringLiteral("options de tracé"), QStringLiteral("Options de tracé"), QStringLiteral("Plotting options")},
    {QStringLiteral("Option4"), OptKind::Option, QStringLiteral("Cadre3"), 100, 300, 1815, 260, QStringLiteral("frame3"), QStringLiteral("lignes "), QStringLiteral("lignes"), QStringLiteral("lines")},
    {QStringLiteral("Option5"), OptKind::Option, QStringLiteral("Cadre3"), 120, 550, 2500, 260, QStringLiteral("frame3"), QStringLiteral("nuage de points"), QStringLiteral("nuage de points"), QStringLiteral("scatter of points")},
    {QStringLiteral("Option6"), OptKind::Option, QStringLiteral("Cadre3"), 100, 800, 1200, 260, QStringLiteral("frame3"), QStringLiteral("surface"), QStringLiteral("surface"), QStringLiteral("surface")},
    {QStringLiteral("Check6"), OptKind::CheckBox, QStringLiteral("Cadre3"), 1440, 800, 1335, 255, QStringLiteral(""), QStringLiteral("delimitation"), QStringLiteral("delimitation"), QStringLiteral("delimitation")},
    {QStringLiteral("Option8"), OptKind::Option, QStringLiteral("Cadre3"), 100, 1050, 2175, 260, QStringLiteral("frame3"), QStringLiteral("histogramme"), QStringLiteral("histogramme"), QStringLiteral("bar graph")},
    {QStringLiteral("Option11"), OptKind::Option, QStringLiteral("Cadre3"), 100, 1300, 2745, 260, QStringLiteral("frame3"), QStringLiteral("ligne + histogramme"), QStringLiteral("ligne + histogramme"), QStringLiteral("line + bars")},
    {QStringLiteral("Option12"), OptKind::Option, QStringLiteral("Cadre3"), 100, 1550, 2745, 260, QStringLiteral("frame3"), QStringLiteral("histogramme empilé"), QStringLiteral("histogramme empilé"), QStringLiteral("stacked bars")},
    {QStringLiteral("Option9"), OptKind::Option, QStringLiteral("Cadre3"), 120, 1800, 2175, 260, QStringLiteral(""), QStringLiteral("polaire"), QStringLiteral("polaire"), QStringLiteral("polar")},
    {QStringLiteral("Option10"), OptKind::Option, QStringLiteral("Cadre3"), 120, 2055, 1815, 260, QStringLiteral("frame3"), QStringLiteral("3 D"), QStringLiteral("3 D"), QStringLiteral("3 D")},
    {QStringLiteral("Label1"), OptKind::Label, QStringLiteral("Cadre3"), 120, 2400, 1005, 255, QStringLiteral("frame3"), QStringLiteral("Motif"), QStringLiteral("Motif"), QStringLiteral("Style")},
    {QStringLiteral("Liste1"), OptKind::List, QStringLiteral("Cadre3"), 120, 2700, 2175, 240, QStringLiteral("frame3"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    {QStringLiteral("Label2"), OptKind::Label, QStringLiteral("Cadre3"), 120, 2950, 1005, 255, QStringLiteral("frame3"), QStringLiteral("Sens"), QStringLiteral("Sens"), QStringLiteral("Direction")},
    {QStringLiteral("Liste2"), OptKind::List, QStringLiteral("Cadre3"), 120, 3200, 2175, 240, QStringLiteral("frame3"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    {QStringLiteral("Cadre1"), OptKind::Frame, QStringLiteral(""), 6000, 2500, 2535, 1600, QStringLiteral("frame1"), QStringLiteral("Résolution écran"), QStringLiteral("Résolution écran"), QStringLiteral("Screen resolution")},
    {QStringLiteral("Option1"), OptKind::Option, QStringLiteral("Cadre1"), 100, 300, 1080, 300, QStringLiteral("frame1"), QStringLiteral("640 x 480"), QStringLiteral("640 x 480"), QStringLiteral("640 x 480")},
    {QStringLiteral("Option2"), OptKind::Option, QStringLiteral("Cadre1"), 100, 600, 1800, 300, QStringLiteral("frame1"), QStringLiteral("800 x 600"), QStringLiteral("800 x 600"), QStringLiteral("800 x 600")},
    {QStringLiteral("Option3"), OptKind::Option, QStringLiteral("Cadre1"), 100, 900, 1800, 300, QStringLiteral("frame1"), QStringLiteral("1024 x 768"), QStringLiteral("1024 x 768"), QStringLiteral("1024 x 768")},
    {QStringLiteral("Option7"), OptKind::Option, QStringLiteral("Cadre1"), 100, 1200, 2070, 300, QStringLiteral("frame1"), QStringLiteral(" + 1024 x 768"), QStringLiteral(" + 1024 x 768"), QStringLiteral(" + 1024 x 768")},
    {QStringLiteral("Check7"), OptKind::CheckBox, QStringLiteral("Cadre1"), 1500, 360, 855, 210, QStringLiteral(""), QStringLiteral("turbo"), QStringLiteral("turbo"), QStringLiteral("turbo")},
    {QStringLiteral("perftext"), OptKind::TextBox, QStringLiteral("Cadre1"), 1440, 700, 975, 315, QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    {QStringLiteral("Coche18"), OptKind::CheckBox, QStringLiteral("Cadre1"), 1600, 1100, 555, 300, QStringLiteral(""), QStringLiteral("OH"), QStringLiteral("OH"), QStringLiteral("OH")},
    {QStringLiteral("Label3"), OptKind::Label, QStringLiteral(""), 6000, 4150, 1815, 255, QStringLiteral(""), QStringLiteral("marques de points"), QStringLiteral("marques de points"), QStringLiteral("points' marks")},
    {QStringLiteral("Liste3"), OptKind::List, QStringLiteral(""), 6000, 4400, 2535, 240, QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("")},
    {QStringLiteral("Check1"), OptKind::CheckBox, QStringLiteral(""), 6000, 4750, 1935, 255, QStringLiteral(""), QStringLiteral("police caractères"), QStringLiteral("propriétés de fonte"), QStringLiteral("font properties")},
    {QStringLiteral("commande1"), OptKind::Button, QStringLiteral(""), 6720, 5100, 1335, 400, QStringLiteral(""), QStringLiteral("ok"), QStringLiteral("ok"), QStringLiteral("ok")},
    {QStringLiteral("commande2"), OptKind::Button, QStringLiteral(""), 6000, 5600, 900, 400, QStringLiteral(""), QStringLiteral("FERMER"), QStringLiteral("fermer"), QStringLiteral("close")},
    {QStringLiteral("Commande3"), OptKind::Button, QStringLiteral(""), 7080, 5600, 1455, 400, QStringLiteral(""), QStringLiteral("annulation"), QStringLiteral("annulation"), QStringLiteral("cancel")},
    {QStringLiteral("Cadre4"), OptKind::Frame, QStringLiteral(""), 30, 6100, 8535, 855, QStringLiteral("frame4"), QStringLiteral("Lignes imprimées : densité"), QStringLiteral("Lignes imprimées : densité"), QStringLiteral("Printed lines : density")},
    {QStringLiteral("coche11"), OptKind::CheckBox, QStringLiteral("Cadre4"), 240, 360, 1095, 255, QStringLiteral("frame4"), QStringLiteral("axes"), QStringLiteral("axes"), QStringLiteral("axes")},
    {QStringLiteral("ListeModifiable4"), OptKind::Combo, QStringLiteral("Cadre4"), 1560, 300, 1095, 315, QStringLiteral("frame4"), QStringLiteral("ListeModifiable4"), QStringLiteral(""), QStringLiteral("")},
    {QStringLiteral("Coche12"), OptKind::CheckBox, QStringLiteral("Cadre4"), 3960, 360, 1335, 255, QStringLiteral("frame4"), QStringLiteral("courbes"), QStringLiteral("courbes"), QStringLiteral("curves")},
    {QStringLiteral("ListeModifiable3"), OptKind::Combo, QStringLiteral("Cadre4"), 5640, 300, 975, 315, QStringLiteral("frame4"), QStringLiteral("ListeModifiable3"), QStringLiteral(""), QStringLiteral("")},
    };
    // The reference stays valid until the program ends, since the vector is a function static,
    // made at the first call and safe to reach from several threads at that moment. It is const
    // because a window that is loaded again starts from the design, so state that changes belongs
    // in the model and not in these rows. Some boxes overlap by design and are trimmed later by
    // untangle: Coche9 runs from 450 to 705 while check5 starts at 675. At 15 twips a pixel that
    // is a bottom edge at 46 against a top at 45, within the few pixels the trimming accepts, so
    // the bottom moves to 44.
    return d;
}

// Gives eight pattern names, rows 0 to 7, in the language asked for. Both branches must keep the
// same length and order, because the window reports a pick to the model by its row and not by its
// text. Row 6, for example, is "croisé" in French and "crossed" in English, so a stored 6 means
// the same pattern in both. Sorting one branch by alphabet, or putting a name in the middle, would
// change the meaning of the numbers after it.
QStringList barpatterns(bool french) {
    if (french)
        return {QStringLiteral("plein"),          QStringLiteral("transparent"),
                QStringLiteral("horizontal"),     QStringLiteral("vertical"),
                QStringLiteral("diagonal ascend."), QStringLiteral("diagonal descend."),
                QStringLiteral("croisé"),         QStringLiteral("diagonal croisé")};
    // Reached when the flag is false, so English serves as the fallback for whatever is not
    // French. The line breaks differ from the French branch, so compare the two by counting
    // entries and not by looking across the lines: "diagonal crossed" is the eighth here, row 7,
    // as "diagonal croisé" is above.
    return {QStringLiteral("solid"),      QStringLiteral("transparent"),       QStringLiteral("horizontal"),
            QStringLiteral("vertical"),   QStringLiteral("backward diagonal"), QStringLiteral("forward diagonal"),
            QStringLiteral("crossed"),    QStringLiteral("diagonal crossed")};
}

// Works like the longer pattern list but has three rows, 0 to 2, so a row number from one list
// must not be used in the other without a range check: row 5 exists there and not here. Only row
// 0, the solid fill, has the same text in both lists.
QStringList surfpatterns(bool french) {
    if (french)
        return {QStringLiteral("plein"), QStringLiteral("hachures longitudinales"),
                QStringLiteral("hachures latérales")};
    // Row 1 is the longitudinal hatching and row 2 the lateral one, matching the French entries
    // one for one. When a list's texts differ from the model's, the window clears and refills it
    // and then selects by the stored row, so equal order is what keeps a choice through a change
    // of language.
    return {QStringLiteral("solid"), QStringLiteral("longitudinal lines"), QStringLiteral("lateral side lines")};
}

// The styles count from 1 while the rows of a list count from 0, so style = row + 1: "carrés" is
// row 1 and style 2, and "pixels" is row 3 and style 4. A new shape can only go at the end without
// renumbering the present ones.
QStringList markshapes(bool french) {
    if (french)
        return {QStringLiteral("cônes"), QStringLiteral("carrés"), QStringLiteral("ronds"), QStringLiteral("pixels")};
    // The last word is the same in both languages, so the text alone does not tell which language
    // a list was filled in. The row does not depend on it either: "rounds" and "ronds" are both
    // row 2, style 3.
    return {QStringLiteral("cones"), QStringLiteral("squares"), QStringLiteral("rounds"), QStringLiteral("pixels")};
}

} // namespace graphwin
