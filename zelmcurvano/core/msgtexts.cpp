// Texts of the message catalogue by number: French, English.
// Generated data; built texts are assembled in MESSAGIZ.cpp.
#include "zelmcurvano/core/msgtexts.h"

namespace core::detail {

// A row holds a message number, the French text and the English text. Rows run in ascending order
// of number with gaps, so the position is not the number: row 0 is message 2 and row 1 is message
// 4. Neighbouring string pieces are joined with nothing between them, so the space at the end of a
// piece is what separates two words. Marks such as ${CURFILE} and ${LOCKCOUNT} in message 903 are
// filled in elsewhere; when rewording a text, keep their spelling in both languages. The lock
// code's tests look up 903, 1170, 1332 and 1333 by number, so renumbering those breaks them.
const MsgText msgtexts[] = {
    {2, "cette option ne permet que d'ajouter des fiches en bout de fichier coordonnées",
     "this option only permits to add records at the end of the coordinates file"},
    {4, "veuillez recommencer ou confirmer l'annulation",
     "Please re-enter your answer or confirm your cancel"},
    {5, "entrez la valeur de l'ordonnée : enregistrement ", "enter the ordinate value : record "},
    {6, "s'agit-il d'une nouvelle courbe ?", "Is this a new curve ?"},
    {7, "entrez le nombre de points restant à introduire pour cette courbe numéro : ",
     "enter the number of remaining points to introduce : "},
    {8, "valeur non numérique, voulez-vous recommencer ?",
     "non-numerical value, do you want to recommence ?"},
    {9, "valeur erronnée, voulez-vous continuer ?", "data error, do you want to continue ?"},
    {10, "nombre de points dernière courbe", "number of points last curve"},
    {11, "avertissement", "warning"},
    {12, "message 12 du programme", "program message 12"},
    {13,
     "Si vous devez entrer ou modifier des valeurs le programme requiert comme séparateur décimal le point. ",
     "If you want to enter or modify data, the program needs a point as decimal delimiter."},
    {14,
     "Le programme demande parfois des réponses par oui ou par non, toute réponse ne commençant pas par 'o' "
     "(oui) , 'O' (OUI) ou '1' (un) est interprétée comme non.",
     "The program asks sometimes for answers yes or no, all answer not beginning with 'y' (yes), 'Y' (YES) "
     "or '1' (one) is considered as negative."},
    {16,
     "Les fichiers de ce module ont comme extension '.xy' (modules associés à un tracé), ou '.tms' (module "
     "désaison.) ou '.lin' (2 critères quant.)",
     "Files read by this module are of '*.xy' (modules associated to plotting), '*.tms' (module deseason.) "
     "or '*.lin' (2 quant. criteriae) type"},
    {17, "Vous devez sélectionner un fichier valide. Choisissez OK pour recommencer ou cancel pour sortir",
     "You must select a valid file. Choose 'ok' to start again or 'cancel' to exit"},
    {18, "Zelm-Curvano : réponse incorrecte", "Zelm-Curvano : incorrect answer"},
    {19,
     "attention, votre réponse va entrainer l'écrasement de données du fichier données par courbes, alors "
     "que l'erreur peut éventuellement être mieux résolue par le module d'édition, continuez-vous ?",
     "warning your reply is going to scrash the data of the curves file, whereas the error could be checked "
     "in the edition module, do you want to continue ?"},
    {20, "vous avez abandonné, poursuite du module de détection",
     "you have canceled the detection module is going on "},
    {21, "Saut à une étape suivante par choix de l'utilisateur", "Leap to the next step by user choice"},
    {22, "votre réponse ne peut-être prise en compte, recommencez",
     "Your answer cannot be taken in account, enter it again"},
    {23,
     "avant de poursuivre une sauvegarde de vos anciens fichiers va être effectuée, ils commenceront par "
     "'&#'",
     "before going on your previous files will be saved, they will begin by '&#'"},
    {24, "élimination anomalies :  ", "elimination anomalies :  "},
    {25, "message 25 du programme", "program message 25"},
    {26, "voulez-vous visualiser le fichier avant sa reconstruction ?",
     "Do you want to visualize file before rebuilding it ?"},
    {27, "confirmez-vous la suppression de", "do you agree to delete"},
    {28, "fiches ?${N62}", "records ?${N62}"},
    {29, "Retour à une étape précédente par choix de l'utilisateur",
     "return to a previous step by user's choice"},
    {30, "valeur non entière, veuillez redonner une autre valeur",
     "non integer value, please enter another value "},
    {31, "entrez l'année", "enter the year"},
    {32, "entrez le mois de l'année (de 1 à 12)", "enter the month in the year (from 1 to 12)"},
    {33, "entrez le jour du mois (de 1 à 31)", "enter the day in the month (from 1 to 31)"},
    {34, "entrez la valeur de l'abscisse", "enter abscissa value"},
    {35, "entrez la valeur de l'ordonnée", "enter ordinate value"},
    {36, "le fichier sélectionné ne présente pas le format attendu, veuillez sélectionner un autre fichier",
     "The selected file has not the expected format, please select another one"},
    {37, "information", "information"},
    {38, "message 38 du programme", "program message 38"},
    {39, "veuillez recommencer", "Again please"},
    {40, "entrez le numéro de la courbe ", "enter the curve number "},
    {41, "message 41 du programme", "program message 41"},
    {42, "valeur incorrecte car non numérique, non entière ou en dehors des limites, voulez-vous continuer",
     "incorrect value because non-numerical, non integer or outside the accepted range, do you want to "
     "continue"},
    {43, "message 43 du programme", "program message 43"},
    {44,
     "avant d'utiliser cette commande vous devez avoir sélectionné une cellule dont la ligne sera supprimée "
     "; si une plage de cellules est sélectionnée, seule la dernière ligne sera supprimée. Si vous n'avez "
     "pas spécifié de lignes, c'est la première ligne qui est par défaut sélectionnée ; voulez-vous "
     "continuer ?",
     "before to use this command you must have selected a cell defining the line to delete ; if a range of "
     "cells is selected, only the last line will be deleted. If you have not selected lines, it is the first "
     "that will be deleted ; do you want to continue ? "},
    {45, "message important", "important message"},
    {46, "suppression de cellules de la grille : ", "cells deletion in grid : "},
    {47, "la ligne en cours de suppression est la ligne 1, continuez-vous ?",
     "the line that is going to be deleted is line 1, do you want to go on ?"},
    {49, "message 49 du programme", "program message 49"},
    {50, "message 50 du programme", "program message 50"},
    {51, "le nombre de points de la courbe", "the number of points of the curve"},
    {52, "message 52 du programme", "program message 52"},
    {53, "message 53 du programme", "program message 53"},
    {54,
     "le nombre d'enregistrement devient nul, les fichiers sont conservés néanmoins ; les coordonnées du "
     "dernier point sont : 0,0",
     "the number of records reaches 0, files are kept nevertheless ; coordinates of the last point are 0,0"},
    {55,
     "avant d'utiliser cette commande vous devez avoir sélectionné une plage de cellules qui seront copiées "
     "vers le presse papier : voulez-vous continuer ou changer la sélection",
     "before to use this command you must have selected a range of cells defining the lines that will be "
     "copied in the clipboard : do you want to go on or change the selection ?"},
    {56, "les données du fichier affiché seront modifiées lors de la liaison, continuez-vous ?",
     "the data of the displayed file will be modified after the linking, do you want to go on ?"},
    {57,
     "Les modifications que vous allez faire feront l'objet d'une demande de confirmation, si vous quittez "
     "avant cette confirmation les modifications ne seront pas sauvegardées",
     "A confirmation will be requested for all the editions that you are going to make, if you leave before "
     "this confirmation, editions will not be saved "},
    {58, "Anomalie fichier", "File error"},
    {60, "Entrez le numéro d'ordre de la valeur à modifier ", "Enter the rank of the datum to edit"},
    {61, "voulez-vous modifier la valeur (répondre 'o' ou 'n') ?",
     "Do you want to edit the datum (answer 'y' or 'n') ?"},
    {62, "{{(par défaut non)}}", "{{(No by default)}}"},
    {63, "{{(par défaut oui)}}", "{{(yes by default)}}"},
    {64, "vous devez entrer une valeur entière comprise entre 1 et 12",
     "You must enter an integer value between 1 and 12"},
    {65, "Vous devez entrer une valeur entière entre 1 et 31",
     "You must enter an integer value between 1 and 31"},
    {66, "voulez-vous mettre à jour la fiche (${N63}, sinon n/N)",
     "Do you want to update record ?${N63}, otherwise n/N)"},
    {67, "y-a-t-il d'autres valeurs à modifier (${N63}, sinon n/N)?",
     "Is there other values to modify ?${N63}, otherwise n/N)"},
    {68, "Voulez-vous modifier des paramêtres ?${N62}", "Do you want to edit parameters ? ${N62}"},
    {69, "Y-a-t-il d'autres paramêtres à modifier", "Is there other parameters to edit "},
    {70, "message 70 du programme", "program message 70"},
    {71, "entrez la nouvelle valeur", "enter the new value"},
    {72, "Fin du programme de modification", "End of the edition program"},
    {73, "message 73 du programme", "program message 73"},
    {74, "message 74 du programme", "program message 74"},
    {75, "message 75 du programme", "program message 75"},
    {76, "quel est le numéro de la ligne à modifier, la réponse doit être un entier",
     "Enter the number of the line to edit. Answer must be integer"},
    {77, "Y-a-t-il d'autres lignes à modifier ?${N62}", "Is there other lines to edit ?${N62}"},
    {78, "Nouveau texte pour la plage définie", "New text for the defined area"},
    {79, "message 79 du programme", "program message 79"},
    {80, "Voulez-vous modifier globalement une plage de lignes ?",
     "Do you want to edit uniformly a lines area"},
    {81, "demande d'information", "information request"},
    {82, "voulez-vous modifier paramêtres (p) ou valeurs (c)",
     "Do you want to edit parameters (p) or values (c) ?"},
    {83, "Entrez le n° d'ordre de la valeur à modifier", "Enter the n° of the value to edit"},
    {84, "voulez-vous modifier d'autres valeurs ou paramêtres ?${N62}",
     "Do you want to edit other values or parameters ?${N62}"},
    {85, "message 85 du programme", "program message 85"},
    {86, "Voulez-vous modifier paramêtres (P), Coordonnées (C) ?",
     "Do you want to modify parameters (P), Coordinates (C) ?"},
    {87, "Pondérations (W)§ Texte de commentaires (T) ou Couleurs (F) ?",
     "weights (W)§, comments (T) or colors (F) ?"},
    {88, "(dans l'ensembe des points)", "(in the whole set of points)"},
    {89, "Réponse hors limite ou non valide, voulez-vous continuer ?",
     "Your answer is beyond limits or invalid, do you want to continue ?"},
    {90, "Fin de la modification des paramêtres", "End of parameters edition"},
    {91, "Fin de la modification des valeurs périodiques", "End of modification of periodic values"},
    {92, "Y-a-t-il d'autres valeurs à modifier ?${N62}", "Is there other values to edit ?${N62}"},
    {93, "fin de la modification des valeurs", "End of values edition"},
    {94, "fin de la modification des critères", "end of criteria edition"},
    {95, "entrez la valeur de l'abscisse : enregistrement ", "enter the abscissa value : record "},
    {96, "entrée des données", "data entry"},
    {97, "voulez-vous resaisir la donnée ?", "do you want to reenter the datum ?"},
    {98, "message d'erreur", "error message"},
    {99, "annulation", "cancel"},
    {100, "nombre de points nouvelle courbe", "number of points, new curve"},
    {101, " Voulez-vous continuer ?", " Do you want to continue ?"},
    {102, "demande de confirmation", "confirmation necessary"},
    {103, "Voulez-vous utiliser un fichier existant (les fichiers de ce module sont de type 'racine.xy') ?",
     "Do you want to use an existing file (files read by this module are of '*.xy' type) ?"},
    {104, "Anomalie concernant le graphe n° ", "Anomaly concerning graph n° "},
    {105, "entrez un numéro de un à", "enter a number from 1 to"},
    {106,
     "A la suite d'une anomalie le nombre de graphes à été affecté de la valeur maximale. Entrez un numéro "
     "de 1 à",
     "following an anomaly, the number of graph has been set to the maximal value. Enter a number from 1 to"},
    {107, "numéro de graphe", "graph number"},
    {108, "valeur en dehors des limites, voulez-vous continuer ?",
     "value outside the accepted range, do you want to continue ?"},
    {109, "Pas de tracé à afficher", "No graph to display"},
    {110, "autre graphe ?", "Other graph ?"},
    {111, "affichage", "graph display"},
    {112,
     "La résolution actuelle n'est pas conforme aux paramêtres Windows, veuillez utilisez le module "
     "résolution (menu outils) ou modifier les paramêtres Windows.",
     "The current resolution is not in conformity with Windows' parameters, please use the resolution module "
     "(tools menu) or modify Windows' parameters."},
    {113, "une erreur s'est produite, le programme va reprendre au début",
     "An error has occured, the program restart at the beginning"},
    {114, "numéro de ligne :", "line serial number :"},
    {115,
     "voulez-vous introduire ou lire des données sur fichier ('s', 'l'){{(par défaut 'l')}}${CRLF}(cliquez "
     "sur "
     "annulation si autre option) ?",
     "Do yo want to read or enter data ('s', 'r'){{('r' by default)}}${CRLF}(click on 'cancel' if other "
     "option) "
     "?"},
    {116,
     "si vous n'optez pas pour 's' les données seront perdues ; confirmez-vous que vous ne sauvegardez ni ne "
     "rappeler un fichier",
     "If you do not choose 's', data will be lost ; please confirm that you do not save data or do not call "
     "an "
     "existing file"},
    {117, "option fichier", "file option"},
    {118, "réponse incorrecte", "invalid entry"},
    {119,
     "Le fichier général contient des anomalies, veuillez vérifier et rectifier avant de continuer : la "
     "cause peut-être l'une des suivantes : nombre de courbes=0 ou chiffres significatifs axe y =0 (ou axe x "
     "si les abscisses ne sont pas des dates) ou nombre de lignes ou colonnes =0. (D'autres anomalies "
     "peuvent être signalées par le module détection).",
     "The main file has anomalies, please verify and fix it before to continue : cause may be one of the "
     "following : number of curves=0 or significant figures axis y =0 (or axis x if abscissae are not dates) "
     "or number of lines or columns =0. (Other anomalies can be found in the detection module)."},
    {120, "Nouveau graphe", "New graph"},
    {121, "sélection de données", "data selection"},
    {122, "message 122 du programme", "program message 122"},
    {123, "il n'existe pas de données suffisantes concernant ce fichier",
     "The necessary data is not found in this group of files"},
    {124, "entrez le nombre de courbes (normalement inférieur à 15) ?",
     "enter the number of curves (normally under 15)"},
    {125, "le nombre de courbe doit être supérieur ou égal à 1 et être un entier",
     "The number of curves must be 1 or more and an integer number"},
    {126, "vous avez entré un nombre de courbes supérieur à 15, confirmez-vous ce nombre ?",
     "You have entered a number of curve greater than 15, which seems to be a high number, do you confirm "
     "this number"},
    {127, "sur combien de colonnes voulez-vous tracer le graphique",
     "on how many columns do you want to plot the data ?"},
    {128,
     "(plein écran 80 - maximum), valeur actuelle=", "full screen=80 columns -maximum ; current value = "},
    {129, "vous devez entrer un nombre inférieur ou égal à 80, supérieur ou égal à 20, cliquez sur 'ok'",
     "You must enter a number equal to or lesser than 80 and equal to or greater than 20, click on 'ok'"},
    {130, "sur combien de lignes voulez-vous tracer le graphique",
     "on how many lines do you want to plot the data"},
    {131,
     "(plein écran 25 - maximum), valeur actuelle=", "(full screen 25 lines - maximum) ; current value ="},
    {132, "vous devez entrer un nombre inférieur ou égal à 25, supérieur ou égal à 5, cliquez sur 'ok'",
     "You must enter a number equal to or lesser than 25 and equal to or greater than 5, click on 'ok'"},
    {133, "entrez le titre du graphique", "enter the graph title"},
    {134, "(nombre de caractères < 50), valeur actuelle = ", "(number of characters < 50, current value = "},
    {135, "entrez le nombre de points, courbe :", "enter the number of points, curve : "},
    {136, "nombre minimum doit être 2, cliquez sur 'ok'", "minimal number must be 2, click on 'ok'"},
    {137, "y-a-t-il une pondération ?", "Is there a weight ?"},
    {138, "entrez le nom de la courbe, le nombre de caractères ",
     "enter the name of the curve, the number of characters"},
    {139, "doit être inférieur ou égal à :", "must be smaller or equal to :"},
    {140, "entrez la pondération courante, courbe", "enter the current weight for curve :"},
    {141, "les coordonnées x sont-elles des dates ?", "Are the coordinates 'x' (abscissae) dates ?"},
    {142, "mois impossible, veuillez recommencer", "impossible month, please enter another answer"},
    {143, "jour de la date du point : ", "day of the date, point : "},
    {144, "mois de la date du point : ", "month of the date, point : "},
    {145, "jour impossible, veuillez recommencer", "impossible day, please enter another answer"},
    {146, "année de la date du point ", "Year of the date, point : "},
    {147, "valeur x, point : ", "value 'x', point : "},
    {148, "valeur y, point : ", "value 'y', point : "},
    {149, "pour la présentation des points il est préférable de débuter le tracé à la valeur minimale",
     "To present adequatly the plot of data, it is recommended to take as origin the minimal"},
    {150, "de x ; c'est ce qui sera effectué au cas d'option pour un changement de variable.",
     "value of 'x' ; that will be done in case of option for a shift of variable."},
    {151, "Cliquez sur 'ok'", "Click on 'ok'"},
    {152, "y-a-t-il lieu à changement", "Do you want to shift"},
    {153, "de variable x ?, valeur actuelle=", "variable 'x', current value = "},
    {154, "confirmez-vous qu'il n'y a pas lieu à changement", "Please confirm that you don't want to shift"},
    {155, "de variable pour x", "of variable for 'x'"},
    {156, "de y ; c'est ce qui sera effectué au cas d'option pour un changement de variable.",
     "value of 'y' ; that will be done in case of option for a shift of variable."},
    {157, "de variable y ?, valeur actuelle=", "variable 'y', current value = "},
    {158, "de variable pour y", "of variable for 'y'"},
    {159,
     "nombre de chiffres significatifs échelle Y (2 à 7). \r\n(Le nombre de chiffres inclut la partie "
     "entière et décimale,\r\npar défaut celle-ci est à 2 chiffres.\r\nVous pouvez modifier cette valeur en "
     "entrant un chiffre sous la forme a+b\r\nou b est le nombre de chiffres décimaux et a+b compris entre 2 "
     "et 7 ex.: 3+2,5+2,6+1,5+0...) ?,\r\nvaleur actuelle=",
     "number of significant figures on scale Y (from 2 to 7) ? \r\n(The number of figures includes integer "
     "and decimal part,\r\nBy default the later is with 2 figures.\r\nYou can modify this value by entering "
     "a value with the format a+b\r\nwhere b is the number of decimal figures and a+b between 2 and 7 ex.: "
     "3+2,5+2,6+1,5+0...),\r\ncurrent value ="},
    {160, "le nombre de chiffres doit être de 2 au minimum et 7 au maximum ; tapez enter",
     "the number of figures must be between 2 and 7 ; click on enter"},
    {161,
     "nombre de chiffres significatifs échelle X (2 à 7). \r\n(Le nombre de chiffres inclut la partie "
     "entière et décimale,\r\npar défaut celle-ci est à 2 chiffres.\r\nVous pouvez modifier cette valeur en "
     "entrant un chiffre sous la forme a+b\r\nou b est le nombre de chiffres décimaux et a+b compris entre 2 "
     "et 7 ex.: 3+2,5+2,6+1,5+0...) ?,\r\nvaleur actuelle=",
     "number of significant figures on scale X (from 2 to 7) ? \r\n(The number of figures includes integer "
     "and decimal part,\r\nBy default the later is with 2 figures.\r\nYou can modify this value by entering "
     "a value with the format a+b\r\nwhere b is the number of decimal figures and a+b between 2 and 7 ex.: "
     "3+2,5+2,6+1,5+0...),\r\ncurrent value ="},
    {162, "entrez pondération valeurs courbe", "enter weight of values, curve : "},
    {163, "valeur actuelle = ", "current value = "},
    {164, "voulez-vous initialiser le fichier commentaires ?", "Do you want to initialise the comment file"},
    {165, "(la réponse normale et par défaut est oui)", "(the normal and default answer is 'yes')"},
    {166, "${N62}voulez-vous sauvegarder les changements ?", "${N62}Do you want to save the changes ?"},
    {169, "changement de variable axe x", "Shift of variable on axis 'x'"},
    {170, "voulez-vous mettre à jour la valeur du changement de variable non calculée pour l'axe x",
     "Do you want to update the non-calculated shift of variable on axis 'x' ?"},
    {171,
     "Il n'existe aucun réglage enregistré pour les paramêtres actuels de résolution et police de "
     "caractères. Si nécessaire, vous pouvez rémédier à des défauts de position des graduations des axes en "
     "utilisant le cadre réglage de la feuille d'options de tracé. Cette feuille apparaît par un clic droit "
     "sur l'écran lorsque le graphique est affiché.",
     "There is no tuning saved for the current parameters : resolution and characters policy. If necessary "
     "you can remedy to position defects of the axis graduations by using the tuning frame in the plotting "
     "options form. This form is called by a right$ click on the screen when the graph is displayed."},
    {172, "sur quel variable voulez-vous définir un filtre : abscisses 'x' ou ordonnées 'y' ?",
     "on which variable do you want to define a filter : 'x' abscissae or 'y' ordinates ?"},
    {173, "axe de la sélection", "axis of selection"},
    {174,
     "vous pouvez définir un filtre à partir de la valeur maximale (1), minimale (2) ou d'une valeur de "
     "référence fournie (3), entrez votre choix",
     "You may define a filter from maximal value (1), minimal value (2) or from a given reference value (3), "
     "enter your choice"},
    {175, "mode de sélection", "selection mode"},
    {176,
     "veuillez introduire l'étendue de la plage de valeurs désirée (s'il s'agit de dates entrez un nombre de "
     "jours). L'étendue peut-être remplacée par '>', '>=', '<','<=' si il y a introduction d'une valeur de "
     "référence.",
     "Please enter the scope of the filtered data area (if data are dates enter number of days). The scope "
     "can be replaced by '>', '>=', '<','<=' if a reference value is introduced."},
    {177, "étendue de la sélection", "scope of selected data"},
    {178, "veuillez introduire la valeur de référence", "Enter the value of origin"},
    {179, "valeur de référence", "Origin value"},
    {180,
     "veuillez entrer la position de la valeur fournie par rapport à l'étendue : début (+), fin (-) ou "
     "centre (*)",
     "Enter the position of the origin relatively to the scope : begin (+), end (-) or center (*)"},
    {181, "sens de la sélection", "selection direction"},
    {182, "vous avez choisi l'axe ", "You have choosen axis : "},
    {183,
     " comme axe de sélection, l'option de changement de variable pour cet axe va être définie à oui, "
     "confirmez-vous ?",
     " as selection axis, the shift of variable option for this axis will be set to 'yes', do you confirm ?"},
    {184, "changement de variable", "Shift of variable"},
    {185,
     "Le résultat du filtrage des données peut être maintenant visualisé grace au module 'lister' ou par la "
     "grille, les valeurs retenues présentent un numéro de filtrage à l'avant dernière position de chaque "
     "ligne de données. ",
     "The result of the filtering of data can now be seen thanks to the module 'list' or within the grid, "
     "the selected values display the filter number in the last but one position of each record"},
    {186, "fin de filtrage", "End of filtering"},
    {187,
     "le programme de filtrage n'a trouvé aucune donnée compatible avec les paramêtres de filtrage "
     "introduits, le programme de tracé ignorera ces paramêtres de filtrage ",
     "The filtering program has found no data compatible with the filtering parameters entered, the plotting "
     "program will ignore this filtering parameters"},
    {188,
     "ce module permet de transformer des dates en nombres de ³jours/secondes´et inversement afin de "
     "contrôler la réciprocité des résultats.",
     "This module enables to translate dates in numbers of ³days/seconds´and conversely in order to check "
     "the reciprocity of results."},
    {189, "test des calculs sur les dates", "Calculation test on dates"},
    {190, "voulez-vous introduire un nombre (au lieu d'une date) ?",
     "Do you want to enter a number (instead of a date) ?"},
    {191, "annulation ou entrée incorrecte", "Cancel or invalid entry"},
    {192, "voulez-vous entrer une autre date ?", "Do you want to enter another date ?"},
    {193, "entrez le nombre à évaluer, par défaut c'est le résultat précédent",
     "enter the number to translate (by default it is the previous result)"},
    {194, "voulez-vous entrer une date ?", "Do you want to enter a date ?"},
    {195, "date ou nombre ?", "date or number  ?"},
    {196, "Voulez-vous recommencer ?", "Do yo  want to retry ?"},
    {197, "voici la date correspondante (jj/mm/aa) à :", "here is the matching date (jj/mm/aa) to :"},
    {198, "voulez-vous entrer un autre nombre ?", "Do you want to enter another number ?"},
    {199, "voulez-vous introduire/modifier des commentaires ?${N62}",
     "do you want to enter/edit comments ?${N62}"},
    {200, "à quel endroit voulez-vous placer/modifier un commentaire :",
     "in which place do you want to enter/edit a comment line ?"},
    {201, "marge (m) ou bas (b)", "margin (m) or bottom (b) ?"},
    {202, "entrez un numéro de 1 à", "enter a number from 1 to :"},
    {203, "entrez-votre texte ", "enter your text"},
    {204, "texte trop long, doit être < à ", "too long text, must be under : "},
    {205, "caractères", "characters"},
    {206, "réentrez votre réponse", "reenter your answer"},
    {207, "y-a-t-il d'autres commentaires à placer ?${N62}", "Is there other comments to enter ?${N62}"},
    {208, "message 208 du programme", "program message 208"},
    {210, "Les valeurs de y (axe des ordonnées) sont toutes égales à zéro !",
     "all y values (ordinates axis) are null !"},
    {211, "division par zéro ; souhaitez-vous quitter ?", "division by zero ; do you want to quit ?"},
    {212, "message 212 du programme", "program message 212"},
    {213, "impression", "printing on paper"},
    {214, "disposez-vous d'une imprimante couleur ?", "Are you connected to a color printer ?"},
    {215, "message 215 du programme", "program message 215"},
    {216, "message 216 du programme", "program message 216"},
    {217, "assurez vous que l'imprimante est prête", "make sure that printer is ready"},
    {218, "message 218 du programme", "program message 218"},
    {219, "confirmez-vous le non affichage des valeurs pondérées",
     "Please confirm you don't want to display weighted values"},
    {220, "interruption utilisateur", "interruption by user"},
    {221, "sortie : X, autres paramêtres : P", "exit : X, new parameters : P"},
    {222,
     "les paramêtres vont vous être redemandés, vous n'êtes pas obligé de réintroduire ceux-ci s'il n'y a "
     "pas de changement",
     "parameters will be asked again, if there is no change there is no need to reenter a value"},
    {224,
     "voulez-vous sauvegarder les réglages concernant la position des traits de graduation ou de la fenêtre "
     "X,Y (seules les valeurs enregistrées sont reprises en cas de réglages successifs d'un même type) ?",
     "Do you want to save the tunings concerning position of graduation marks or of the window X,Y (only "
     "saved values are reloaded in case of repetition of a same kind of tuning) ?"},
    {225, "sauvegarde des réglages", "saving of tunings"},
    {226,
     "un réglage a déjà été sauvegardé pour les paramêtres actuels de résolution et taille de police, "
     "voulez-vous le remplacer ou le compléter ?",
     "a tuning has already been saved for the current parameters of resolution and policy size, do you want "
     "to replace or complement it ?"},
    {227, "deux réglages ne peuvent être sauvegardés pour les mêmes paramêtres",
     "two tunings cannot be saved for a same parameter"},
    {228, "message 228 du programme", "program message 228"},
    {229, "voulez-vous visualiser seulement", "Do you want to visualise only"},
    {230, "les données générales ?${N62}", "general data ?${N62}"},
    {231, "fichier données générales", "general data file"},
    {232, "fichier données par courbe", "curve data file"},
    {233, "voulez-vous entrer une (ou plusieurs) plage(s) de coordonnées ?${N62}",
     "do you want to enter an (or several) area(s) of coordinates ?${N62}"},
    {234, "entrez le début de la plage de coordonnées ?{{ (par défaut 1)}}",
     "enter the beginning of the coordinates area {{(1 by default)}}"},
    {235, "entrez la fin de la plage de coordonnées (par défaut :",
     "enter the end of the coordinates area (by default :"},
    {236, "réponse hors des limites, veuillez recommencer",
     "answer outside limits, please enter another one"},
    {237, "fichier commentaires", "comments file"},
    {238, "fin des données, vous pouvez demander l'impression ou revenir au menu",
     "end of data, you can send data to printer or come back to menu"},
    {239, "veuillez indiquer si vous avez choisi le mode portrait ?${N63}",
     "do you have choosen the 'portrait' mode ?${N63}"},
    {240, "en cliquant sur 'annul' vous pouvez revenir en arrière",
     "you can go back by clicking on 'cancel'"},
    {241, "voulez-vous imprimer :", "do you want to send to printer :"},
    {242,
     "données générales (1), données par courbes (2), coordonnées (3), commentaires (4),${CRLF}variable non "
     "numérique (5) tout (6)",
     "general data (1), curve data (2), coordinates (3), comments (4),${CRLF}non-numerical variable (5) all "
     "(6)"},
    {243, "DONNEES PAR COURBES", "CURVE DATA"},
    {244, "COORDONNEES DES POINTS", "POINTS COORDINATES"},
    {245, "appuyez sur 'enter' ou 'annul' pour lister à nouveau",
     "click on 'enter' or 'cancel' to list again"},
    {246,
     "les données ne permettent pas de poursuivre ce programme, veuillez vérifier la validité du fichier",
     "the program cannot go on because of data, please check validity of data files"},
    {247, "Les calcul semblent signaler que la taille des classes n'est pas constante.",
     "Calculations seem to indicate that the sizes of classes are not constant."},
    {248, "contrôle", "checkpoint"},
    {249,
     "Une anomalie est apparue dans les calculs dont la cause peut-être une anomalie de données telle que "
     "par exemple : un élément positionné dans une classe erronée. Ecart =   :",
     "An anomaly has occured during computation whose cause may be a data anomaly such as for instance : "
     "datum placed in a wrong class. Difference =   :"},
    {250, "Les calculs effectués confirment la cohérence des données réparties en classes.",
     "Calculations do not detect anomalies concerning data coherence."},
    {251, "pourcentage d'erreur admis : seule valeur prise en compte : 5%",
     "accepted percentage of error : sole percentage taken in account : 5%"},
    {252, "niveau de confiance", "level of confidence"},
    {253, "seul taux d'erreur disponible : 5%", "sole error level available : 5%"},
    {254, "RESULTATS SUR L'AJUSTEMENT DES MOYENNES INTRA-CLASSES PAR RAPPORT A X ;",
     "RESULTS ON ADJUSTMENT OF INTRA-CLASSES MEANS RELATED TO X ;"},
    {255, "ET SUR L'AJUSTEMENT DES DONNEES BRUTES ", "AND ON ADJUSTMENT OF BRUTTO DATA "},
    {256,
     "un dépassement de capacité est survenu provenant peut-être des tables statistiques, vous pouvez "
     "peut-être rémédier à cette erreur en recréant ces tables avec des limites supérieures grace aux "
     "utilitaires fournis à ce propos. Voulez-vous continuer ?",
     "an overflow has occured coming perhaps from statistic tables, you may settle the matter by remaking "
     "these tables with greater limits thanks to the programs provided for this. Do you want to continue ?"},
    {257, "erreur imprévue, voulez-vous tenter de poursuivre l'exécution du programme ?",
     "unexpected error, do you want the program to continue ?"},
    {258, "voulez-vous effectuer des hypothèses en dehors des valeurs analysées :",
     "Do you want to make hypothesis outside the sample of analysed data ? :"},
    {259, "tests et induction", "tests and inference"},
    {260,
     "prévision ponctuelle : entrer 1, prévision moyenne : entrer 2, appartenance d'une donnée à la série : "
     "entrer 3 {{(par défaut 1)}}",
     "ponctual forecast (default value) : enter 1, mean forecast : enter 2, fitness of a datum with the "
     "sample : enter 3"},
    {261, "entrée invalide, voulez-vous continuer avec la valeur par défaut (prévision ponctuelle) ?",
     "invalid entry, do you want to continue with the default option (ponctual forecast) ?"},
    {262, "entrer le nombre de valeurs recherchées", "Enter the number of data to analyse"},
    {263, "autres tests ou prévisions à effectuer ?", "other tests or forecasts to make ?"},
    {264, "ceci termine l'analyse de la série : les données de celle-ci ne sont plus prises en compte",
     "this finishes the analyse of the serie : the data from it are not taken in account any more"},
    {265,
     "ce module permet de déterminer la meilleure estimation de la relation linéaire sous-jacente reliant 2 "
     "variables selon la méthode des moindres carrés : c'est à dire de fournir les coefficients a et b dans "
     "la relation y=ax+b",
     "this module permits to determine the best estimation of the underlying linear relation binding 2 "
     "variables according to the method of the least squares : that is to say provides the coefficients a "
     "and b in the relation y=ax+b"},
    {266, "données", "data"},
    {267, "pour sauvegarder les données de ce module utiliser le module de tracé; voulez-vous continuer ?",
     "to save the data of this program use the plotting module, do you want to continue ?"},
    {268, "combien de classes de valeurs (minimum=2) ?", "How many data classes (minimum=2) ?"},
    {269, "combien de valeurs par classe (minimum=1) ?", "How many data in each class (minimum=1) ?"},
    {270, "Voulez-vous continuer sans l'utilisation des tables statistiques ?",
     "Do you want to continue without using statistical tables ?"},
    {271, "poursuite du programme", "continuation of program"},
    {272,
     "une erreur de donnée est apparue concernant une ou plusieurs classes n'ayant pas le critère x constant",
     "A data error has occured concerning one or several classes having not a constant criterium x"},
    {273, "Ceci est un programme d'entrée de données liées par une fonction",
     "This is a data entering program where data are bound by a function"},
    {274, "vous devez entrer une valeur numérique", "You must enter a numeric value"},
    {275, "vous devez entrer une valeur positive et supérieure à :",
     "you must enter a positive value and greater than :"},
    {276, "entrez le nombre de points par courbe", "enter the number of points per curve"},
    {277, "(nombre limité à ", "(number limited to "},
    {278, "réponse non acceptée, veuillez recommencer", "non accepted answer, please give another one"},
    {279,
     "entrez le point de départ des valeurs x (valeur minimale=-16383)(veuillez noter que les possibilités "
     "d'affichage d'un graphique à échelle semi-logarithmique ne concernent que les cas où y>=1).",
     "enter the starting point of the x data (minimal value=-16383)(please notice that the possibilities to "
     "display a chart with a semi-logarithmic scale concerns only cases where y>=1)."},
    {280, "entrez le pas entre deux valeurs successives", "enter the step between two successive values"},
    {281, "étendue des abscisses trop grande, veuillez entrer un autre intervalle de valeurs",
     "too large abscissae scope, please enter another interval of values"},
    {282, "entrez le degré de a(x), courbe :", "enter the degree for a(x), curve :"},
    {283, "entrez le degré de b(x), courbe", "enter the degree for b(x), curve"},
    {284,
     "le dénominateur ne peut être une constante =0, vous pouvez entrer de nouveau les coefficients ou "
     "revenir au début en cliquant sur 'annuler'",
     "the denominator cannot be a constant =0, you can reenter coefficients or go to the beginning by "
     "clicking on 'cancel'"},
    {285, "erreur de données", "data error"},
    {286, "Voici le texte de la fonction que vous avez entrée :",
     "Here is the text of the function that you have entered :"},
    {287, "  confirmez-vous ?", "  do you confirm ?"},
    {288, "entrez le nom de la courbe", "enter the name of the curve :"},
    {289, "paramêtres", "parameters"},
    {290, "entrez le nombre de colonnes du graphique (entre 20 et 80)",
     "enter the number of columns of the graph (between 20 and 80)"},
    {291, "entrez le nombre de lignes du graphique (entre 5 et 25)",
     "enter the number of lines of the graph (between 5 and 25)"},
    {292, "données issues du module : ", "data calculated by the module : "},
    {293, "message 293 du programme", "program message 293"},
    {294,
     "Division par zéro ; cliquez sur oui pour passer au point suivant ; sur non pour modifier la fonction",
     "Division by zero ; click on yes to pass to the following point ; on no to modify the function"},
    {295, "équation", "Equation"},
    {296,
     "Ce module permet de déterminer la tendance de données périodiques après élimination du facteur "
     "saisonnier et de faire des tests ou des prévisions fondés sur cette tendance. Il utilise la méthode "
     "des moyennes mobiles sur une base annuelle.",
     "This module is of use to determine the tendancy of periodical data after elimination of the seasonnal "
     "factor and to make tests or forecasts based on this tendancy. It uses the method of mobil means on an "
     "annual basis."},
    {297,
     "Voulez-vous utiliser un fichier existant (les fichiers de ce module sont de type '*.tms' ou '*.xy') ?",
     "Do you want to use an existing file (files read by this module are of '*.tms' or '*.xy' type) ?"},
    {298,
     "certains fichiers sont manquants ou ne sont pas reconnus, veuillez vérifier le fichier sélectionné et "
     "recommencer",
     "Some files are missing or are not recognised, please check the selected file and go back to the file "
     "selection"},
    {299, "entrez le n° de la courbe concernée (de 1 à", "enter the n° of the curve concerned (de 1 à"},
    {300, "sélection de la série", "series selection"},
    {301, "entrez la périodicité ('t'=trimestre, 'm'=mois, 's'=semaine)",
     "enter periodicity ('t'=term, 'm'=month, 's'=week)"},
    {302, "périodicité de la série", "series periodicity"},
    {303, "périodicité non reconnue, vérifiez que le fichier utilisé est valide",
     "periodicity not recognised, check that the file used is valid"},
    {304, "le programme trouve des données couvrant : ", "the program finds data covering : "},
    {305, " années, confirmez-vous ?", " years, do you confirm ?"},
    {306, "erreur probable de périodicité", "probable periodicity error"},
    {307, "voulez-vous sauvegarder les données ? ", "Do you want to save the data ? "},
    {308, "sauvegarde des données", "saving of data"},
    {309, "message 309 du programme", "program message 309"},
    {310, "message 310 du programme", "program message 310"},
    {311,
     "Voulez-vous créer des fichiers au format standard (permettant le tracé et l'ajout de nouvelles "
     "données) ?",
     "Do you want to create files in the standard format (permetting plotting and add of new data) ?"},
    {312, "création de fichiers standards", "creation of standard files"},
    {313, "vous devez entrer une valeur ('t', 'm' ou 's'), voulez-vous recommencer ?",
     "you must enter a value ('t', 'm' or 's'), do you want to recommence ?"},
    {314, "nombre de données disponibles ?", "number of data available ?"},
    {315, "entrez la valeur numéro", "enter the value number"},
    {316,
     "Vos données sont sauvegardées dans un fichier propre au programme de désaisonnalisation, identifié par "
     "l'extension '*.tms', et dans un fichier standard identifié par l'extension '*.xy', ce dernier peut "
     "être mis à jour par les modules du menu 'mise à jour' et sera lisible par le module de "
     "désaisonnalisation",
     "Your data are saved in a specific file of the deseason program identified by the extension '*.tms' and "
     "in a standard file identified by the extension '*.xy', the latter can be ef_update by the modules of "
     "the 'update' menu and will be readable by the deseason module"},
    {317, "anomalie des données : valeur maximale nulle", "data anomaly : maximal value null"},
    {318,
     "il existe deux méthodes de calcul : additive et multiplicative, dont le choix dépend des droites qui "
     "vont être affichées, si les droites sont parallèles ou presque vous devez choisir la méthode additive, "
     "si les droites sont plutôt convergentes, vous devez choisir la méthode multiplicative",
     "there are two calculation methods : adding  and multiplicating, whose choice depends on the straight "
     "lines that are going to be displayed, if the lines are parallel or nearly you should select the adding "
     "method if the lines are rather converging, you should select the multiplicating method"},
    {319, "méthode de calcul", "calculation method"},
    {320, "type de méthode (additive : + (signe +) ou multiplicative : * (étoile)",
     "type of method (adding : + (sign +) or multiplicating : * (star)"},
    {321, "résultats issus du module désaisonnalisation", "results from the deseason module"},
    {322, "composante saisonnière", "seasonnal component"},
    {323, "composante saisonnière logarithmique", "logarithmic seasonnal component"},
    {324, "VALEURS DESAISONNALISEES :", "DESAISONNED VALUES :"},
    {325, "Méthode de la moyenne mobile sur :", "Method of mobil mean on :"},
    {326, " périodes sauf information contraire", " periods unless otherwise mentionned"},
    {327, " moyenne mobile sur :", " mobil mean on :"},
    {328, "période", "périod"},
    {329, "périodes", "periods"},
    {330, "donnée", "datum"},
    {331,
     "Ce module comporte une possibilité d'impression, pour autant il peut être préférable de coller les "
     "données sélectionnées dans un traitement de texte. Une fois la feuille de résultats affichée, vous "
     "pouvez sélectionner le texte à imprimer (avec les touches Maj + flèches) pour le placer dans le presse "
     "papier en utilisant la commande 'imprimer'. Vous pouvez également demander l'impression de la totalité "
     "ou d'une sélection de pages grace à la boite de dialogue 'impression'.",
     "This module has a printing functionnality, although it might be better to paste the selected text in a "
     "word processor. Once the results form is displayed, you may select the text to send to printer (with "
     "the keys Maj + arrows) or to place it in the clipboard by using the command 'print'. You may also "
     "request to print all the text or a selection of pages thanks to the 'print' dialog box."},
    {332, "VALEURS BRUTES", "BRUTTO VALUES"},
    {333, "VALEURS HORS SAISONNALITE", "DESEASONNED VALUES"},
    {334, "VALEURS LOG. BRUTES", "LOGARITHM. BRUTTO VALUES"},
    {335, "VALEURS LOG. HORS SAISONNALITE ", "LOGARITHM. DESEASONNED VALUES"},
    {336, "fonction y=ax +b, coefficient de corrélation", "function y=ax +b, correlation coefficient"},
    {337,
     "valeur incorrecte car non numérique, non entière ou en dehors des limites, voulez-vous continuer ? ",
     "incorrect value because non-numerical, non integer or outside the accepted range, do you want to "
     "proceed ? "},
    {338, "entrez le numéro de période relatif aux données de la série",
     "enter the period number relatively to the data from the series"},
    {339, "indice", "index"},
    {340, "entrez la valeur brute correspondant au n° de période (n° dans la périodicité=",
     "enter the unevened value corresponding to the n° of period (n° in the periodicity="},
    {341, "donnée à évaluer", "datum to evaluate"},
    {342,
     "Ce module vous permet de placer dans un même graphique des courbes relevant de plusieurs fichiers "
     "distincts.",
     "This module is of use to plot on a same graph curves whose data is saved in different group of files."},
    {343,
     "Vous allez sélectionner les fichiers :\r\nNOTEZ QUE VOUS NE POUVEZ FUSIONNER UN FICHIER CREE OU "
     "MODIFIE DANS LA SESSION EN COURS.",
     "You will select files :\r\nNOTE THAT YOU CANNOT MERGE A FILE CREATED OR MODIFIED IN THE PRESENT "
     "SESSION."},
    {344, "(les fichiers de ce module sont de type 'racine.xy')",
     "(files read by this module are of '*.xy' type)"},
    {345, "y-a-t-il d'autres fichiers à fusionner ?${N62}", "Is there other files to merge ?${N62}"},
    {346, "entrez le nom du", "enter the name of the"},
    {347, "ème fichier à fusionner", " th file to merge"},
    {348, "entrez le nom du fichier résultant grace à", "enter the name of the resulting file thanks to"},
    {349, " la boite de dialogue suivante, cliquez sur 'ok'", " the following dialog box, click on 'ok'"},
    {350, "le fichier  ", "the file "},
    {351,
     "  ne présente pas un format reconnu, la fusion risque de ne pas aboutir, voulez-vous recommencer toute "
     "la sélection des fichiers ? ",
     "  has not a recognised format, the merge will perhaps fail, do you want to go back to the begin of the "
     "file selection ?"},
    {352,
     "les fichiers présentent une incompatibilité à cause des abscisses dates et nombres ou parce qu'un des "
     "fichiers est altéré",
     "files are not compatible because abscissae are dates and numbers or because one of the files is "
     "corrupted"},
    {353, "échec de la fusion", "merge failure"},
    {354, "voici le texte de la requête de tri de la base de donnée ",
     "Here is the text of the database sorting request"},
    {355, "si votre requête est plus complexe, vous pouvez la modifier",
     "if your request is more complex, you can edit it"},
    {356, "voulez-vous modifier la requête de sélection (entrez 'O' ou 'N'){{ ('n' par défaut)}}",
     "do you want to edit the selection request (enter 'y' ou 'n'){{ (by default 'n')}}"},
    {357, "entrez dans la zone ci-dessous le texte de votre requête",
     "enter in the area beneath the text of your request"},
    {358, "sous la forme : 'select ... from' ", "under the form : 'select ... from' "},
    {359, " mot clé SQL, rapporté à un champ de la table", " SQL keyword, related to a field of the table"},
    {360, "message 360 du programme", "program message 360"},
    {361, "La clause SQL de sélection de données est erronée, veuillez recommencer",
     "The SQL clause of table definition is erroneous, please recommence "},
    {362, "souhaitez-vous reprendre les sélections de données à zéro",
     "do you wish to restart selection of data from beginning"},
    {363, "format système non reconnu", "system format not recognised"},
    {364,
     "vous avez fourni une date mais elle peut ne pas correspondre au format requis par le programme et "
     "risque de provoquer des erreurs, il vous est conseillé de recommencer après avoir changé la "
     "configuration de la date dans windows",
     "you have provided a date but it might not match with the format requested by the program and cause "
     "errors, you are advised to recommence after having changed the date configuration in Windows"},
    {365, "enregistrement n°", "record n°"},
    {366, "fin de fichier", "End of file"},
    {367, "traitement en cours, veuillez patienter", "program in course, please be patient"},
    {368, "il manque les abscisses pour la courbe :", "Abscissae are lacking for the curve :"},
    {369, "il manque les ordonnées pour la courbe :", "Ordinates are lacking for the curve :"},
    {370,
     "Une erreur a été provoquée par le format de la date, les méthodes utilisées dans ce module permettant "
     "l'accès aux données dans les requêtes SQL exigent parfois pour les dates des formats particuliers : "
     "pour les critères <, >, >=, <=, le format 'ansi' (aaaa-mm-jj) n'est pas reconnu, pour les critères "
     "'between' et 'not between' seul le format 'us' (mm-jj-aaaa) semble être reconnu. Il vous appartient de "
     "faire les changements au niveau de Windows et de votre base de données qui doivent être mis en "
     "conformité.",
     "The date format has caused an error, methods used in this module permetting access to data thanks to "
     "SQL request need sometimes particular formats when dates are concerned : for criteria <, >, >=, <=,   "
     "'ansi' format (aaaa-mm-jj) is not recognised, for the criteria 'between' and 'not between' only 'us' "
     "format (mm-jj-aaaa) seems to be recognised. It is up to you to make changes in Windows date format as "
     "well as in your database software ; both must be in conformity."},
    {371, "recommencez la sélection des données depuis le début", "recommence data selection from beginning"},
    {372, "pas de champ précédent", "No previous field"},
    {373, "pas de champ suivant", "No following field"},
    {374, "sélection :", "selection :"},
    {375, "voulez-vous tout recommencer", "Do you want to recommence the selection"},
    {376, "annuler a été sélectionné, recommencez la sélection depuis le début",
     "cancel has been selected, recommence the selection"},
    {377, "critère :", "criterium :"},
    {378, "un champ abscisse a déjà été sélectionné pour cette courbe",
     "an abscissa field has been already selected for this curve"},
    {379, "un champ ordonné a déjà été sélectionné pour cette courbe",
     "an ordinate field has been already selected for this curve"},
    {380, "vous devez entrer x ou y, recommencez", "you must enter x or y, please recommence"},
    {381, "vous avez effectué", "you have made"},
    {382, "sélections,", "selections, "},
    {383, "vous pouvez continuer la sélection des données et critères; ",
     "you may continue selection of data and criteria ; "},
    {384, "ou appuyer sur finselect. ", "or click on 'finselect'."},
    {385, "vous pouvez définir un critère ou poursuivre la sélection,",
     "you may define a criterium or continue the selection,"},
    {386, "la sélection suivante doit être les abscisses de la courbe",
     "following selection must be absscissae of the curve :"},
    {387, "la sélection suivante doit être les ordonnées de la courbe",
     "following selection must be ordinates of the curve :"},
    {388, "sélectionner si besoin un champ comme critère de recherche,",
     "if necessary select a field as search criterium,"},
    {389, "poursuivez la sélection des données ou appuyez sur 'finselect'",
     "continue data selection or click on 'finselect'"},
    {390, "poursuivez la sélection des données", "continue data selection"},
    {391, "le champ sélectionné peut-être le critère de recherche",
     "the selected field can be the search criterium"},
    {392, "utilisez la touche 'critère' ou poursuivez la sélection ",
     "use the key 'criteria' or continue the selection"},
    {393, "Y a-t-il un autre critère à ajouter ?${F62}", "Is there another criterium to add ?${F62}"},
    {394, "sélections, vous pouvez continuer la sélection des données",
     "selections, you may continue selection of data"},
    {395, "(cette limite s'applique à la table après l'éventuel classement effectué)",
     "(this limit applies to the eventually sorted table)"},
    {396, "{{(dernier enregistrement par défaut)}}", "{{(last record by default)}}"},
    {397, "entrez la fin :", "enter the end :"},
    {398, "entrez le début (1 à", "enter the beginning (1 to"},
    {399, "{{(premier enregistrement par défaut)}}", "{{(first record by default)}}"},
    {400, "le champ sélectionner est-t-il l'axe x ou l'axe y (entrez x ou y) ?",
     "Is the selected field the 'ox' or 'oy' axis (enter x or y) ?"},
    {401, "message 401 du programme", "program message 401"},
    {402, "message 402 du programme", "program message 402"},
    {403,
     "Le texte sélectionné est toujours dans le presse-papier ; vérifiez qu'il peut maintenant être vidé.",
     "The text selected is always in the clipboard ; check that it can now be cleared out."},
    {404, "message 404 du programme", "program message 404"},
    {405, "Voulez-vous quitter l'application ?", "Do you want to leave the program ?"},
    {406, "option prise en compte", "option taken in account"},
    {407, "vous devez entrer une valeur dans la liste déroulante",
     "you must enter a value in the dropping down list"},
    {408, "vos sélections de réglages paraissent incomplètes, voulez-vous recommencer ?",
     "your tuning selections seem unfinished, do you want to recommence ?"},
    {409, "sélection erronée", "defective selection"},
    {410,
     "vous n'avez pas sélectionné une valeur dans la liste déroulante, voulez-vous recommencer (sinon le "
     "réglage choisi  ne sera pas modifié) ?",
     "you have not selected a value in the dropping down list, do you want to recommence (otherwise the "
     "selected tuning will not be changed) ?"},
    {411, "aucun choix de résolution en cours, veuillez entrer 640, 800, 1024, 1152 ou 1280",
     "there is presently no resolution choosen, please enter 640, 800, 1024, 1152 or 1280"},
    {412, "informations réglages", "tuning information"},
    {413, "aucun choix de taille de police en cours, veuillez entrer une valeur entre 8  et 12",
     "there is presently no policy choosen, please enter a value between 8 and 12"},
    {414,
     "Vous êtes dans le module 'curvano' vous ne pouvez définir qu'un seul réglage en même temps que les "
     "options de tracé. Les valeurs positives indiquent plus bas et plus à droite pour la position des "
     "traits de graduation par rapport aux axes. Une valeur 2 équivaut à peu près à 1 mm en sens vertical et "
     "1/2 mm en sens horizontal en format écran (mode paysage) et inversement en mode portrait. ${CRLF}NB : "
     "les réglages ne changent pas la position des axes ",
     "You are in the plotting module, you can only define one tuning in the same time than the plotting "
     "options. Positive values mean lower and righter for the position of graduation marks on axes. A value "
     "of 2 equals about 1 mm vertically and 1/2 mm horizontally in screen format and reversely in 'portrait' "
     "mode. ${CRLF}NB : the tunings do not move the axes."},
    {415,
     "Vous êtes dans le module réglage, vous pouvez définir un seul réglage et répéter si besoin l'appel du "
     "module pour effectuer un autre réglage ou pour corriger un réglage déjà défini. Les valeurs positives "
     "indiquent plus bas et plus à droite pour la position des traits de graduation par rapport aux axes. "
     "Une valeur 2 équivaut à peu près à 1 mm en sens vertical et 1/2 mm en sens horizontal en format écran "
     "(mode paysage) et inversement en mode portrait. La sauvegarde des réglages est disponible en quittant "
     "le programme ou après le tracé.",
     "You are in the tuning module, you can define one tuning and call again the module to make another "
     "tuning or correct a tuning already defined. Positive values mean lower and righter for the position of "
     "graduation marks on axes. A value of 2 equals about 1 mm vertically and 1/2 mm horizontally in screen "
     "format and reversely in 'portrait' mode. Tunings can be saved in leaving the software or after "
     "plotting."},
    {416, "Les réglages vont affecter la présentation des données suivantes : fichier = ",
     "Tunings will affect the display of following data : file = "},
    {417, " résolution = ", " resolution = "},
    {418, " taille police = ", " policy size = "},
    {419,
     " (ce message n'a pour but que vous informer des données en cours; si ces données n'existent pas "
     "toutes, vous pourrez les introduire, par contre si elles existent mais ne correspondent pas à ce que "
     "vous voulez vous devez quitter en optant pour 'annuler').",
     " (this message is only aimed to inform you about current parameters ; if they are not defined, you "
     "will be able to enter them, but if they don't match with what you want you must leave by clicking on "
     "'cancel')."},
    {420,
     "Votre résolution écran horizontale n'est pas conforme aux résolutions standards, un redémarrage du "
     "système est peut-être nécessaire",
     "The horizontal screen resolution is not conform to standard resolutions, a restart of system may be "
     "necessary"},
    {421,
     "Votre résolution écran verticale n'est pas conforme aux résolutions standards, un redémarrage du "
     "système est peut-être nécessaire",
     "The vertical screen resolution is not conform to standard resolutions, a restart of system may be "
     "necessary"},
    {422, "pour ce motif l'épaisseur est au minimum de 6", "For this motif the thickness must be 6 or more"},
    {423, "voulez-vous continuer à travailler avec ce fichier vide ?",
     "Do you want to continue with this empty file ?"},
    {424,
     "aucun paramêtre général n'existe pour ce fichier, le tracé exigeant ces paramêtres vous devrez les "
     "introduire grace au module 'édition'. Des valeurs standard vont être automatiquement introduites dans "
     "le fichier général. Si aucune ligne n'est introduite dans la grille, les fichiers seront détruits par "
     "les commandes 'fermer' ou 'ok'.",
     "No general parameter has been set for this file, the necessary parameters will have to be entered in "
     "the 'édition' module. Standard values will be automatically entered in the general file. If no row has "
     "been created when clicking on 'close' or 'ok', the files are automatically deleted."},
    {425, "Les valeurs des abscisses sont-elles des dates ?", "Are abscissae values dates ?"},
    {426, "entrée des paramêtres", "parameters entry"},
    {427, "booléen", "boolean"},
    {428, "message 428 du programme", "program message 428"},
    {429, "message 429 du programme", "program message 429"},
    {430, "message 430 du programme", "program message 430"},
    {431, "monétaire", "monetary"},
    {432, "réel simple", "simple real"},
    {433, "réel double", "double real"},
    {434, "date/heure", "date/time"},
    {435, "texte", "text"},
    {436, "message 436 du programme", "program message 436"},
    {437, "taille en octets   ", "size in bytes   "},
    {438, "enregistrement n°", "record n°"},
    {439,
     "il vous est conseillé de faire quelques essais préalables afin de vérifier qu'il n'y a aucune "
     "incompatibilité entre la configuration système et la base de donnée. Si vous utilisez les dates, le "
     "format 'ansi' est recommandé (an, mois, jour).",
     "You are advised to make some preliminatory tests in order to check that there is no incompatibility "
     "between system's configuration and the database. If you use dates, the 'ansi' format is recommended "
     "(year, month, day)."},
    {440, "avertissement : accès aux données", "warning : data access"},
    {441, "choisir un type de fichier (sélectionner le chiffre correspondant dans la zone ci-dessous)",
     "choose a file type (select the matching number in the area beneath)"},
    {442, "(non disponible)", "(not available)"},
    {443, "entrez vos réponses dans la zone ci-dessous", "enter your answers in the area beneath"},
    {444, "Vous devrez sélectionner une table parmi celles ci-dessus, tapez 'ok' pour la suite",
     "You will have to select a table among those listed beneath, click on 'ok' to go on"},
    {445, "pas de tables suivantes", "no following tables"},
    {446, "nombre de tables :", "number of tables"},
    {447, "entrez le nom de la table dans la zone ci-dessous d'après la liste précédente,",
     "enter the name of the table in the area beneath according to the previous list,"},
    {448, "(si besoin tapez 'annul' pour revenir en arrière).", "(if need be click on 'cancel' to go back)."},
    {449, "les fichiers contenant les données commenceront par :",
     "the names of the data files will begin with :"},
    {450, "et se termineront par le suffixe '.xy'", "and will end with the suffix '.xy'"},
    {451, "appuyez sur 'ok' si vous confirmez ou sur 'annul' pour modifier la racine des fichiers ",
     "click on 'ok' if you confirm or on 'cancel' to modify the radical of the files' names "},
    {452, "entrez une autre racine comme nom de fichiers", "enter another radical for the files' names"},
    {453,
     " Vérifiez la présence et le contenu du fichier .ini de l'application dans le répertoire où se trouve "
     "Windows.ini.",
     " check the presence and the content of the '.ini' file of the software in the repertory where is "
     "Windows.ini."},
    {454, "erreur d'accès aux données", "data access error"},
    {455, "Nombre d'enregistrements : ", "Number of records :"},
    {456, "si besoin est, effectuez un tri préalable de la table en choisissant 'classement',",
     "if need be, make a preliminatory sorting of the table by choosing 'sort',"},
    {457, "après avoir terminé le classement sur un champ adéquat,",
     "after having achieved the table sorting on an adequat field,"},
    {458, "commencez la sélection des données", "begin selection of data"},
    {459, "continuez la sélection des données et critères ou cliquez sur 'finselect'",
     "continue selection of data and criteria or click on 'finselect'"},
    {460, "continuez la sélection des données et critères", "continue selection of data and criteria"},
    {461, "le traitement suivant peut-être assez long, attendez la prochaine requête du programme",
     "the following step may last a bit long, please wait the next request from the program"},
    {462, "format de la date non reconnu", "date format not recognised"},
    {463, "le programme ne peut convertir les données en dates", "the program cannot convert data in dates"},
    {464, "incompatibilité de formats des dates", "incompatibility of dates formats"},
    {465, "y-a-t-il un changement de variable axe x ?", "Is there a shift of variable on axis 'x' ?"},
    {466, "y-a-t-il un changement de variable axe y ?", "Is there a shift of variable on axis 'y' ?"},
    {467, "ceci termine le module d'importation", "this finishes the import program"},
    {468,
     "Si la cause de l'erreur est une version de la base de donnée incompatible, essayez d'utiliser une "
     "version précédente de votre gestionnaire de base de donnée.",
     "If the error is due to an incompatible release of the database software, try a previous release of "
     "your database software."},
    {469, " Erreur survenue ligne : ", "Error occured line :"},
    {470,
     "Ce module correspond à la commande de menu 'retraitement->intra-courbe'.${CRLF}Il sert à retraiter les "
     "valeurs 'x' ou 'y' selon une formule à introduire.",
     "This button applies the command 'retreat->intra-curve'.${CRLF}It is of use to process values 'x' or "
     "'y' according to a formula that you have to enter."},
    {471, "message 471 du programme", "program message 471"},
    {472, "opérateurs et fonctions disponibles :", "available operators and functions :"},
    {473, "La valeur 'x' ou 'y' sera transformée par changements de variable successifs",
     "The 'x' or 'y' value will be transformed by successive changes of variable"},
    {474, "entrez 1 pour opérateur, 2 pour fonction", "enter 1 for operator, 2 for function"},
    {475, "entrée formule", "formula entry"},
    {476, "entrez 1 pour +, 2 pour -, 3 pour *, 4 pour /, 5 pour ^, 6 pour =",
     "enter 1 for +, 2 for -, 3 for *, 4 for /, 5 for ^, 6 pour ="},
    {477, "l'opération est-elle avec une constante ?", "Is the operation with a constant ?"},
    {478, "entrez la constante de l'opération", "Enter the constant of the operation"},
    {479, "la valeur zéro ne peut servir de diviseur, veuillez recommencer",
     "The value zero cannot serve as divisor, please recommence"},
    {480, "erreur de formule", "formula error"},
    {481,
     "entrez 1 pour sin(), 2 pour cos(), 3 pour tan(), 4 pour abs(), 5 pour Log(), 6 pour Exp(), 7 pour "
     "atn(), 8 pour id()",
     "enter 1 for sin(), 2 for cos(), 3 for tan(), 4 for abs(), 5 for Log(), 6 for Exp(), 7 for atn(), 8 for "
     "id()"},
    {482, "Y-a-t-il d'autres transformation à effectuer ?", "Is there other transformations to make ?"},
    {483, "Confirmez-vous la formule de transformation suivante : ",
     "Do you confirm the following transformation formula : "},
    {484, "formule", "formula"},
    {485,
     "une valeur non définie remplacée par zéro, numéro : ", "an undefined value is replaced by, number : "},
    {486,
     "Opération interrompue par l'utilisateur au numéro : ", "operation interrupted by user at number : "},
    {487, "opération de retraitement terminée", "Processing of ordinates completed"},
    {488,
     "   entrez l'application et les coordonnées du fichier source   \r\nVous pouvez soit utiliser les "
     "listes : lecteurs, répertoires, fichiers, soit la fenêtre fichier",
     "            enter the name of the source file         \r\nYou can either use the lists : drives, "
     "directories, files either the file window"},
    {489,
     "Les tableaux à double entrée ne sont pas compatibles avec ce programme,³le format du fichier source "
     "doit être : n° enregistrement; abscisses; ordonnées; n° courbe ; n° point. Les dates doivent être "
     "converties en valeurs. Il ne doit pas y avoir de colonnes vides ni avant la 1° ni entre les "
     "colonnes,´les cellules vides doivent recevoir un zéro, le séparateur décimal de votre application "
     "source doit être compatible avec le format reconnu par le programme (selon les paramètres du système).",
     "Double entries tables aren't compatible with this program,³the format of the source file must be : n° "
     "record; abscissae; ordinates; n° curve ; n° point. Dates must be converted in values. There must not "
     "be empty columns neither before the 1° nor between the columns,´empty cells must receive a zero, "
     "decimal delimiter in your source application must be compatible with the format recognised by the "
     "program (according to system's parameters)."},
    {490, "Vous n'avez pas sélectionné l'application source", "You have not selected the source application"},
    {491, "données manquantes", "lack of data"},
    {492, "entrez le préfixe du fichier exécutable de votre application source : 'ex. : excel'",
     "enter the prefix of your source application's executable file : 'ex. : excel'"},
    {493, "application source", "source application"},
    {494, "entrez le 'path' du fichier exécutable de l'application source (terminez par '\\')",
     "enter the 'path' of the executable file of the source application (finish by '\\')"},
    {495, "message 495 du programme", "program message 495"},
    {496,
     "le nombre de courbes et le nombre de points par courbe ont été entrés, voulez-vous conserver ces "
     "données ?",
     "the data number of curves, number of points by curve have been entered, do you want to keep these data "
     "?"},
    {497, "entrée des paramêtres des courbes", "entry of curve parameters"},
    {498, "application non reconnue, le format 'excel' sera utilisé sous réserve",
     "application not recognised, 'excel' format will be used with reservations"},
    {499,
     "Vous devez sélectionner un nom de fichier. Choisissez 'OK' pour recommencer ou 'annuler' pour revenir "
     "au début",
     "You must select a file name. Choose 'OK' to recommence or 'cancel' to go back to beginning"},
    {500, "message 500 du programme", "program message 500"},
    {501, "voulez-vous vérifier ou intervenir sur l'application source",
     "Do you want to go to source application for checking or modifying"},
    {502, "application source ouverte", "source application is opened"},
    {503, "intervenez manuellement sur l'application source après l'avoir activée",
     "Operate manually source application after having activated it"},
    {504, "l'application source est-elle prête ?", "Is source application ready ? "},
    {505, "entrez le numéro de feuille du fichier .wk3 ou .123 ou le nom de feuille du fichier .sxc ",
     "enter the form number of the .wk3 or .123 file or the form name of the .sxc file "},
    {506, "données source", "source data"},
    {507, "entrée non valide, la valeur doit être une lettre de l'alphabet latin",
     "invalid entry, the value must be a letter of the latin alphabet"},
    {508, "entrez le numéro de la ligne de début de la zone liée (numéro de ligne dans la feuille de calcul)",
     "enter the line number of the beginning of the linked area (line number in worksheet)"},
    {509, "entrez le numéro de la ligne de fin de la zone liée (numéro de ligne dans la feuille de calcul)",
     "enter the line number of the end of the linked area (line number in worksheet)"},
    {510, "la valeur de fin doit être supérieure à la valeur de début, veuillez recommencer",
     "end value must be greater than beginning value, please recommence"},
    {511,
     "les traitements suivants peuvent provoquer la perte de données, une sauvegarde des fichiers va être "
     "effectuée",
     "following processings may lead to loss of data, a saving of the files is going to be done "},
    {512, "sauvegarde fichier origine", "original file saving"},
    {513,
     "la position de la zone liée dans le fichier source et dans le fichier cible est-elle identique ? (les "
     "données antérieures de la cible sont remplacées).³Si les données du tableur ne commencent pas à la "
     "première ligne la réponse est probablement non. Le fichier de données sera certainement corrompu en "
     "cas de réponse erronée.´",
     "position of the linked area in source file and in target file are they identical ? (previous data in "
     "target are substituted).³If data in the spreadsheet table don't begin at first line the answer is "
     "probably no. The data file will be certainly corrupted in case of false answer.´"},
    {514, "données du fichier source", "source file's data"},
    {515, "données du fichier cible", "target file's data"},
    {516, "données cible", "target data"},
    {517, "champ source ", "source field "},
    {518,
     " ne peut être lu par le programme, voulez-vous intervenir sur la source ('ok'), ou sortir ('annuler') "
     "?",
     " cannot be read by the program, do you want to operate on source ('ok'), or exit ('cancel') ?"},
    {519, "La source est-elle corrigée ?", "Is the source corrected ?"},
    {520, "vérification de l'application source", "source application checking"},
    {521, "entrez le nombre de courbes du nouveau fichier ", "enter the number of curves of the new file "},
    {522, "message 522 du programme", "program message 522"},
    {523,
     "Les paramêtres nécessaires à l'obtention d'un graphique sont entrés automatiquement par le programme "
     "et pourront être modifiés avec le module 'édition'",
     "Necessary parameters to get a graph are entered automatically by the program and it will be possible "
     "to edit them with the 'édition' module"},
    {524,
     "APLLICATION SOURCE FERMEE OU REDUITE ; le programme va tenter de charger le fichier source une fois "
     "l'application source lancée, (en cas d'échec ouvrez le fichier source manuellement).",
     "SOURCE APLLICATION CLOSED OR REDUCED ; the program will attempt to load the source file once the "
     "source application launched, (in case of failure open the source file manually)."},
    {525, "source non prête", "source not ready"},
    {526, "voulez-vous recommencer ('ok') ou retourner aux début ('cancel')",
     "Do you want to recommence ('ok') or go back to start ('cancel')"},
    {527,
     "liaison impossible, si vous utilisez une application non reconnue, l'erreur est probablement due aux "
     "adresses des cellules. Contactez votre fournisseur. Retour au début.",
     "link impossible, if you use a non-recognised application, the error is probably due to the cells "
     "addresses. Contact your supllier. Return to beginning."},
    {528, "Erreur de nom de fichier, nouvel essai ('ok') ou retour au début ('annuler')",
     "File name error, new attempt ('ok') or return to beginning ('cancel')"},
    {529, "erreur de chemin de l'application source, nouvel essai ('ok') ou retour au début ('annuler')",
     "source application s' path error, new attempt ('ok') or return to beginning ('cancel')"},
    {530, "erreur imprévue du programme : ", "unexpected error of the program : "},
    {531, "l'application source va être fermée, procédez à la sauvegarde si nécessaire",
     "source application is going to be closed, proceed to saving if necessary"},
    {532,
     "La sauvegarde a-t-elle été faite (répondez oui si vous ne voulez pas conserver les modifications dans "
     "l'application source) ?",
     "Has saving be made (answer yes if you don't want to keep changes in source application) ?"},
    {533, "taux d'erreur admis", "admitted error rate"},
    {534, "au  taux d'erreur de : 5 % dans la fonction y=ax+b",
     "at the error level of : 5 % in the function y=ax+b"},
    {535, "valeur minimale de 'a' :", "minimal value of 'a':"},
    {536, "valeur centrale de 'a' :", "central value of 'a' :"},
    {537, "valeur maximale de 'a' :", "maximal value of 'a' :"},
    {538, "signification du coefficient 'a' : 'T='  :", "signification of coefficient 'a' : 'T='  :"},
    {539, "T doit être comparé à 't' :", "T must be compared to 't' :"},
    {540, "Si la valeur de l'échantillon 'T' est supérieure à 't' c'est que",
     "If the sample value 'T' is > 't' :"},
    {541, "le coefficient de régression 'a' peut-être considéré significatif",
     "coefficient 'a' can be considered significative"},
    {542, "Test de signification du coefficient 'a' impossible", "signification test for 'a' impossible"},
    {543, "La valeur du coefficient 'a' donnée ci-dessus peut-être considérée significative",
     "The value of coefficient 'a' printed above can be considered significant"},
    {544, "La valeur du coefficient 'a' donnée ci-dessus ne peut-être considérée significative",
     "The value of coefficient 'a' cannot be considered significant"},
    {545, "valeur minimale de 'b' :", "minimal value of 'b' :"},
    {546, "valeur centrale de 'b':", "central value of 'b' :"},
    {547, "valeur maximale de 'b' :", "maximal value of 'b' :"},
    {548, "signification du terme constant 'b'  :", "constant term 'b' signification :"},
    {549, "signification du terme constant 'b'  : valeur indéfinie",
     "constant term 'b' signification : undefined"},
    {550, "doit être comparé à 't' :", "must be compared to 't' :"},
    {551, "si la valeur de l'échantillon 'T' est supérieure à 't' c'est que", "if sample value 'T' > 't' "},
    {552, "la constante 'b' est significative sinon elle peut-être considérée comme nulle",
     "constant 'b' is significant otherwise it can be considered as null"},
    {553, "Test de signification de la constante 'b' impossible",
     "Signification test of constant 'b' impossible"},
    {554, "La valeur du coefficient 'b' donnée ci-dessus peut-être considérée significative",
     "The value of coefficient 'b' printed above can be considered significant"},
    {555, "La valeur du coefficient 'b' donnée ci-dessus ne peut-être considérée significative",
     "The value of coefficient 'b' cannot be considered significant"},
    {556, "variance minimale du terme d'incertitude:", "minimal variance of incertitude factor :"},
    {557, "variance maximale du terme d'incertitude:", "maximal variance of incertitude factor :"},
    {558, "valeur ;", "value ;"},
    {559, "donnée x pour la prévision : ?", "datum x for forecast : ?"},
    {560, "valeur évaluée :", "evaluated value :"},
    {561, "prévision ponctuelle :", "ponctual forecast :"},
    {562, "valeur minimale :", "minimal value :"},
    {563, "valeur maximale :", "maximal value :"},
    {564, "amplitude :", "amplitude :"},
    {565, "intervalle d'espérance statistique :", "interval of statistical expectancy :"},
    {566, "donnée x testée : ?", "datum x tested : ?"},
    {567, "donnée y testée : ?", "datum y tested : ?"},
    {568, "Le couple ", "The couple "},
    {569, "  au seuil d'erreur de 5 % ne correspond pas à la série étudiée",
     "  at an error level of 5 % doesn't match with the studied series"},
    {570, "  au seuil d'erreur de 5 % correspond à la série étudiée",
     "  at an error level of 5 % matches with the studied series"},
    {571, "nombre de points trop faible pour cette courbe", "number of points too small for this curve"},
    {572, "voulez-vous sélectionner un autre fichier ?", "do you want to select another file ?"},
    {573, "sélection fichier", "file selection"},
    {574, "Nombre de valeurs (minimum :3):", "Number of values (minimum :3):"},
    {575, "indice de la valeur", "value index"},
    {576, "NUAGE DE POINTS", "SCATTER OF POINTS"},
    {577, "courbe : ", "curve"},
    {578, "a: (dans ax+b) ", "a: (in ax+b) "},
    {579, "b: (dans ax+b) ", "b: (in ax+b) "},
    {580, "coefficient de corrélation :", "correlation coefficient :"},
    {581, "0 ou indéfini", "0 or undefined"},
    {582, "il reste d'autres courbes, confirmez-vous la fin du module ?",
     "there are still other curves, do you confirm the end of the module ?"},
    {583, "le fichier ", "the file "},
    {584,
     " n'est pas présent dans le répertoire : ${VARNETH} , voulez-vous abandonner ('annuler') ou chercher "
     "à un autre endroit (ok) ?",
     " is not present in repertory : ${VARNETH} , do you want to give up ('cancel') or search in another "
     "place (ok)?"},
    {585,
     "les tables statistiques de Student, Fisher et ki2 dépendent de la taille des séries analysées et ont "
     "une limite fixée lors de leur création. Vous pouvez limiter la taille des tables à charger en fixant "
     "la dimension selon le nombre de données, mais si la taille de ces tables est trop faible un "
     "dépassement de capacité se produira. Dans ce cas vous devrez recréer les tables avec des tailles plus "
     "grandes en utilisant les utilitaires fournis à cet effet.",
     "statistical tables of Student, Fisher and ki2 depends on the size of series analysed and have a fixed "
     "limit set at their creation. You may limit the size of the tables to load by fixing dimension in "
     "accordance with the number of data, but if the size of these tables is too small an overflow will "
     "happen. In that case you would have to recreate the tables with greater sizes by using the utilitaries "
     "supplied for that purpose."},
    {586,
     "taille pour Student, ki2 et dénominateur de Fisher (acceptez la valeur standard si le nombre de "
     "données analysées < 100) (si la taille maximale ci-après, selon les fichiers sélectionnés, est trop "
     "faible choisissez 'annuler' : ",
     "size for Student, ki2 and denominator of Fisher (accept standard value if the number of analysed data "
     "< 100) (if the maximum size, hereafter, according to selected files is too small select 'cancel' : "},
    {587, "degrés de liberté", "liberty degrees"},
    {588, "vous devez entrer de nouveau la donnée ('ok') ou confirmer votre annulation ('annul') ?",
     "you must reenter the datum ('ok') or confirm your cancel ('annul') ?"},
    {589, "message 589 du programme", "program message 589"},
    {590,
     "taille pour le numérateur de Fisher (acceptez la valeur standard si le nombre de classes <100 ) (si la "
     "taille maximale ci-après, selon les fichiers sélectionnés, est trop faible choisissez 'annuler' : ",
     "size for numerator of Fisher (accept standard value if number of classes <100 ) (if the maximum size, "
     "hereafter, according to selected files is too small select 'cancel' : "},
    {591, "Une erreur imprévue s'est produite :", "An unpredicted error has happened :"},
    {592,
     ". L'erreur ci-dessus s'est produite lors de la lecture des tables statistiques, elle peut affecter "
     "certains résultats fournis par les modules statistiques, voulez-vous continuer ?",
     ". The error above has occured during reading the statistical tables, this may affect some results "
     "provided by the statistical modules, do you want to continue ?"},
    {593,
     "ce module sert à reconnaître l'existence d'une relation linéaire entre deux critères numériques à "
     "partir de quantités correspondantes : exemple les critères poids et taille des élèves dans une classe, "
     "ces critères étant regroupés par intervalles ; vous devrez d'abord introduire le nombre d'intervalles, "
     "les valeurs moyennes de ces intervalles puis les quantités provenant de l'échantillon",
     "This module is of use to determine a linear relation between two discrete variables (or qualitative "
     "variables) taking into account the associated quantities  : example criteria pound and size of the "
     "pupils in a classroom, these criteria being identified by intervals ; you will have firstly to enter "
     "the number of intervals, mean values of these intervals and the quantities observed in the sample"},
    {594,
     "Voulez-vous utiliser un fichier de données existant (les fichiers de ce module sont du type "
     "'racine.lin' ou 'racine.xy')?",
     "Do you want to use an existing data file (files read by this module are of 'racine.lin' or "
     "'racine.xy' type) ?"},
    {595, "message 595 du programme", "program message 595"},
    {596, "message 596 du programme", "program message 596"},
    {597, "message 597 du programme", "program message 597"},
    {598, "Nombre de valeurs x :", "Number of values x :"},
    {599, "Entrée des critères", "Entry of criteria"},
    {600, "Nombre de valeurs y :", "Number of values y :"},
    {601, "valeur x", "value x"},
    {602, "valeur y", "value y"},
    {603, "quantité de l'échantillon critère x=", "quantity in sample criterium x="},
    {604, "critère y=", "criterium y="},
    {605, "entrée des quantités", "Quantity entry"},
    {606, "valeurs de x : variable explicative", "values x : explanatory variable"},
    {607, "valeurs de y : variable expliquée", "values y : explained variable"},
    {608, "ligne y n°", "row y n°"},
    {609, "coefficients de la fonction y=ax+b   -   coefficients de la fonction x=ay+b",
     "coefficients of the function y=ax+b   -   coefficients of the function x=ay+b"},
    {610, "valeur centrale du coefficient directeur :", "central value of the 'a' coefficient :"},
    {611, "valeur centrale de la constante :", "central value of the constant :"},
    {612, "valeur du coefficient de regression :", "value of regression coefficient :"},
    {613, "message 613 du programme", "program message 613"},
    {614, "Fichier : ", "File : "},
    {615, "voulez-vous modifier les valeurs des critères x ou y (entrer x ou y) ?",
     "do you want to edit the values of criteria x or y (enter x or y) ?"},
    {616, "entrez le numéro d'ordre du critère x à modifier ",
     "enter the serial number of the criteria x to modify"},
    {617, "entrez le numéro d'ordre du critère y à modifier ",
     "enter the serial number of the criteria y to modify "},
    {618, "Vous souhaitez modifier une des valeurs suivantes concernant la courbe :",
     "You wish to edit one of the following values concerning the curve :"},
    {619, "le point appartient à la courbe :", "the point belongs to the curve :"},
    {620, "c'est le point numéro              :", "it is the point n°              :"},
    {621, "de cette courbe", "of this curve"},
    {622, "Ceci est un programme d'édition des données et paramêtres",
     "This is an edition module for data and parameters"},
    {623, "entrées pour un tracé de courbes ou pour les analyses des modules statistiques.",
     "set for a graph or for data analysed in statistic modules."},
    {624, "valeur abscisse de la fiche :", "abscissa of the point :"},
    {625, "valeur ordonnée de la fiche :", "ordinate value of the record :"},
    {626, "fin de la modification des coordonnées", "End of coordinates edition"},
    {627, "les paramêtres à modifier sont-ils :", "Parameters to edit are they :"},
    {628, "pondération, nombre de points, nom, décalage abscisses",
     "weight, number of points, name, shift of abscissae"},
    {629, "(répondre 'o' ou 'n',{{ par défaut non) }}", "(answer 'o' or 'n', {{no by default)}}"},
    {630, "nombre de points......... : ", "number of points......... : "},
    {631, "entrez un nombre de 1 à : ", "enter a number from 1 to : "},
    {632, "pondération.............. : ", "weight................... : "},
    {633, "nom...................... : ", "name..................... : "},
    {634, "décalage abscisses ...... : ", "shift of abscissae ....... : "},
    {635, "Entrez la nouvelle valeur.", "Enter the new value."},
    {636, " La valeur actuelle de :", " The present value of :"},
    {637, "de la courbe :", "in the curve :"},
    {638, "est :", "is :"},
    {639, "y-a-t-il un autre paramêtre de la courbe", "Is there another parameter of the curve "},
    {640, "à modifier", "to edit"},
    {641, "y-a-t-il d'autres courbes concernées", "are other curves to be edited ?"},
    {642, "voulez-vous mettre à jour le fichier ?", "Do you want to update the file  ?"},
    {643, "y-a-t-il un autre paramêtre à modifier ?", "Is there another parameter to edit ?"},
    {644, "y-a-t-il d'autres paramêtres à modifier ?", "Are other parameters to edit ?"},
    {645, "voulez-vous modifier les commentaires ?${N62}", "Do you want to edit comments ?${N62}"},
    {646, "continuez par 'ok'", "continue by 'ok'"},
    {647, "voici la couleur définie pour la courbe : ", "Here is the color defined for the curve : "},
    {648, "voulez-vous changer cette couleur ?${N62}", "Do you want to change this color ?${N62}"},
    {649, "couleur n° :  ", "color n° :  "},
    {650, "entrez-votre nouveau texte", "Enter your new text"},
    {651, "première ligne à modifier", "First line to edit"},
    {652, "numéros de ligne", "serial number of lines"},
    {653, "dernière ligne à modifier", "Last line to edit"},
    {654, "voulez-vous modifier paramêtres (p), critères (c), ou valeurs (v) ?",
     "Do you want to edit parameters (p), criteriae (c), or values (v) ?"},
    {655, "valeur du critère y :", "value of criterium y :"},
    {656, "valeur du critère x :", "value of criterium x :"},
    {657, "valeur pour les critères :   x, :", "values for criteria :   x, :"},
    {658, "(numéro (=x), dans la ligne (=y);", "(serial number (=x), in the line (=y);"},
    {659, "valeur de la période :", "period value :"},
    {660, "imprimante", "printer"},
    {661, "intitulée : ", "named :"},
    {662, "nombre de points :", "number of points :"},
    {663, "décalage abscisses :", "shift of abscissae :"},
    {664, "valeur numéro de point de la fiche :", "point number of the record :"},
    {665, "valeur numéro de courbe de la fiche :", "curve number of the record :"},
    {666, "entrez les nouvelles valeurs", "enter the new data"},
    {667, " : tentative de 'resume' à la ligne suivante", " : 'resume' attempted following line"},
    {668, " : erreur imprévue", " : unexpected error"},
    {669, "combien de courbes voulez-vous rajouter ?", "how many curves do you want to add ?"},
    {670, "nouvelle courbe numéro :  ", "new curve number :  "},
    {671, "nouvelle courbe :", "new curve :"},
    {672,
     "Y-a-t-il d'autres points concernant la nouvelle courbe :", "Is there other points concerning curve :"},
    {673, "pondération, nouvelle courbe :", "weight, new curve :"},
    {674, "couleur, nouvelle courbe (nombre entre 0 à 6 et 8 à 14) :",
     "color, new curve (number between 0 to 6 and 8 to 14) :"},
    {675, "erreur numéro de couleur, recommencez", "error color number, please enter it again"},
    {676, "entrez le nom de la nouvelle courbe :", "enter the name of the new curve :"},
    {677, "à quelle courbe voulez-vous rajouter des données ?", "to which curve do you want to add data ?"},
    {678, "nouveau point", "new point"},
    {679, "courbe numéro :", "curve number :"},
    {680, "Y-a-t-il d'autres points à ajouter concernant la courbe :",
     "Is there other points to add concerning curve : "},
    {681, "Y-a-t-il des données à rajouter à d'autres courbes ? ", "Is there data to add to other curves ? "},
    {682, "fin du programme de rajout de données", "End of add of data module"},
    {683, "Quel est l'emplacement de la fiche à insérer (numéro d'ordre qu'aura la fiche une fois insérée)",
     "What is the position of the record to add (order number of the record once inserted)"},
    {684, "ce sera le point numéro", "It will be the point"},
    {685, "entrez un nouvel emplacement, si vous entrez 0, cela arrêtera le programme",
     "Enter a new position, if you enter 0, this will stop the program"},
    {686, "confirmez-vous que vous voulez ajouter un point à la courbe :",
     "Do you confirm that you want to add a point to the curve :"},
    {687, "vos choix ne sont pas assez clairs, recommencez au début",
     "Your choices are not clear enough, please recommence"},
    {688, "passe de", "goes from"},
    {689, " à ", " to "},
    {690, "message 690 du programme", "program message 690"},
    {691, "est augmenté de 1", "is increased by 1"},
    {692, "Y-a-t-il d'autres points à insérer ?${N63}", "Is there other points to add ?${N63}"},
    {693, "Fin de l'insertion de données", "End of the insertion of data "},
    {694, "Votre choix d'option est cohérent, continuez en cliquant sur 'ok'",
     "Your choice of option is coherent, continue by clicking on 'ok'"},
    {695, "Vous vous êtes trompé d'option, continuez en cliquant sur 'ok'",
     "Your choice of option is wrong, continue by clicking on 'ok'"},
    {696, "Entrez votre réponse : 1,2 ou 3", "Enter your answer : 1,2 or 3"},
    {697, "choisissez votre réponse et entrez la dans la zone réponse qui va s'afficher",
     "Choose your answer and enter it in the answer area that will be displayed"},
    {698, "Tentative de reprise ?", "Attempt to resume ?"},
    {700, "message 700 du programme", "program message 700"},
    {701, "message 701 du programme", "program message 701"},
    {702, "message 702 du programme", "program message 702"},
    {705, "Texte actuel : ", "Existing text : "},
    {706,
     "Le nombre de données disponibles est trop faible par rapport à la périodicité indiquée, voulez-vous "
     "entrer une autre périodicité ('ok') ou abandonner ('annul.')",
     "The number of data available is too small as compared to the given periodicity, do you want to enter "
     "another periodicity ('ok') or cancel ('annul.')"},
    {707, "La périodicité doit être modifiée dans le module 'édition'",
     "Periodicity must be changed in the 'edition' module"},
    {708,
     "Le nombre de périodes paraît faible par rapport à la périodicité, vous pouvez continuer ('ok') ou "
     "changer de périodicité ('annul')",
     "The number of periods seems small as compared to periodicity, you may continue ('ok') or change "
     "periodicity ('annul')"},
    {709,
     "Le programme va maintenant rechercher les tables nommées : quentab , studnt95 et ki295 dans le "
     "répertoire : ${VARNETH} . Vous devez avoir créé auparavant ces tables grace aux programmes "
     "utilitaires fournis à cet effet, placé ces tables dans le répertoire : ${VARNETH} et nommé ces "
     "tables comme indiqué ci-dessus, ou bien entrer les chemins corrects.",
     "The program will now look for tables named : quentab , studnt95 and ki295 in : ${VARNETH} "
     "directory. You must firstly have created these tables thanks to the utilitary programs supplied for "
     "that purpose, put these tables in : ${VARNETH} directory and named these tables as indicated before "
     "or enter the correct pathes."},
    {710, "Dimension des tables de Student et Ki2 et du dénominateur de la table de Fisher : ",
     "Dimension for Student and Ki2 tables and denominator of Fisher table : "},
    {711, "Dimension du numérateur de la table de Fisher : ", "Dimension for numerator of Fisher table : "},
    {712,
     "Entrez le module statistique à lancer : (régression simple : 1, régression par classe : 2, "
     "désaisonnalisation : 3)",
     "Enter the statistic module to launch : (regression 2 var. : 1, regression 2 var. in classes : 2, "
     "deseasonning : 3)"},
    {713, "Lancement statistiques", "Launch of statistic modules"},
    {714,
     "Voulez-vous mettre à jour la cellule, (vérifier au préalable l'exactitude des numéros de courbe et "
     "numéro de points, s'ils sont inexacts vous devrez les introduire) ?",
     "Do you want to update the cell, (check at first if curve and point numbers are correct, if not you "
     "will have to enter them) ?"},
    {715, "Mise à jour de donnée", "Datum update"},
    {716, "Entrez le nouveau contenu de la cellule", "Enter the cell's new content"},
    {717, "Les numéros de courbe et de point sont-ils exacts ?",
     "Curve and point numbers are they correct ?"},
    {718, "Mise à jour fichier", "File update"},
    {719, "Le numéro de fiche paraît incertain, veuillez le confirmer : ",
     "The record number seems doubtful, please confirm it : "},
    {720, "Entrez le numéro de fiche à mettre à jour", "Enter the record number of the datum to update"},
    {721, "Voulez-vous prendre en compte le numéro de ligne dans la grille ?",
     "Do you want to take as record number to update the line number in the grid ?"},
    {722, "Mise à jour impossible dans ce contexte", "Update impossible in this context"},
    {723, "message 723 du programme", "program message 723"},
    {724,
     "La table de Fisher n'est pas disponible, voulez-vous réessayer (), continuer sans la table (ignorer), "
     "ou abandonner () ?",
     "The Fisher table is not available do you want to retry (), continue without the table (ignore), or "
     "abort () ?"},
    {725,
     "La table de Student n'est pas disponible, voulez-vous réessayer (), continuer sans la table (ignorer), "
     "ou abandonner () ?",
     "The Student table is not available do you want to retry (), continue without the table (ignore), or "
     "abort () ?"},
    {726,
     "La table du Ki2 n'est pas disponible, voulez-vous réessayer (), continuer sans la table (ignorer), ou "
     "abandonner () ?",
     "The Ki2 table is not available do you want to retry (), continue without the table (ignore), or abort "
     "() ?"},
    {727, "(après le choix d'un champ de classement).", "(after choice of a sorting field)."},
    {728, "{{. Par défaut : }}", "{{. By default : }}"},
    {729, "Le fichier de données va être supprimés car il ne contient pas assez de données, confirmez-vous ?",
     "The data file will be deleted because it does not hold enough data, do you confirm ?"},
    {730, "Zelm-Curvano", "Zelm-Curvano"},
    {731, "Logiciel déposé", "Registered software"},
    {732, "développé par l'équipe Zelm-Curvano", "developed by the Zelm-Curvano team"},
    {733, "adresse : voir la documentation", "address : see the documentation"},
    {734, "code postal, ville et pays : voir la documentation",
     "postcode, town and country : see the documentation"},
    {735, "téléphone : voir la documentation", "telephone : see the documentation"},
    {736, "courrier électronique : voir la documentation", "e-mail : see the documentation"},
    {737, "dernière mise à jour 01/10/2023", "last update 10/01/2023"},
    {738, "Ce logiciel est protégé par le droit d'auteur.", "This software is protected by copyright."},
    {739, "Toute reproduction ou diffusion non autorisée est interdite.",
     "Any unauthorised copy or distribution is prohibited."},
    {740, "Le programme est fourni tel quel, sans garantie d'aucune sorte.",
     "The program is supplied as is, without warranty of any kind."},
    {741, "L'auteur décline toute responsabilité pour les dommages liés à son utilisation.",
     "The author declines any liability for damage arising from its use."},
    {742, "utilisez svp la zone du bas pour entrer votre réponse",
     "please use the area beneath to enter your answer"},
    {743, "réponse non valide, recommencez", "invalid answer, please recommence"},
    {744,
     "Vous avez sélectionner 'fermer', confirmez l'arrêt du traitement en cours (des données non encore "
     "prises en compte peuvent être perdues)",
     "You have selected 'close', confirm the end of the current process (data not yet taken in account could "
     "be lossed)"},
    {745, "fermeture du programme en cours", "end of the current process"},
    {746,
     "impresssion a été sélectionnée, appuyez sur 'enter' pour confirmer ou sur 'annul' dans le cas inverse",
     "The 'print' button has been selected, press 'enter' to confirm or 'cancel' in other case"},
    {747,
     "Le fichier contient plus de 32766 enregistrements, la mémoire peut-être insuffisante pour sélectionner "
     "plusieurs courbes (à titre indicatif 166000 points occupent 4 Mo en taille de fichier coordonnée et en "
     "RAM environ 12 Mo).",
     "The file has more than 32766 records, memory may be not large enough to select several curves (for "
     "information 166000 points requires a coordinates file of 4 Mo and 12 Mo in RAM)."},
    {748, "message 748 du programme", "program message 748"},
    {749, "Le nombre de données ne permet de tracer les variations.",
     "The number of data forbids to plot variations."},
    {750, "message 750 du programme", "program message 750"},
    {751, "message 751 du programme", "program message 751"},
    {752, "Anomalie des données rendant impossible la poursuite de ce module",
     "Anomaly due to data causing plotting impossible"},
    {753, "Recommencez la sélection pour la courbe : ", "Recommence selection for the curve : "},
    {754, "données issues de : ", "data extracted from : "},
    {755, "Voulez-vous continuer avec le fichier en cours d'utilisation : ",
     "Do you want to continue with the file : "},
    {756, "Sélection fichier", "File selection"},
    {757, "pondération : ", "weight :"},
    {758, "nom : ", "name : "},
    {759, "couleur : ", "color : "},
    {760, "Voulez-vous lancer le module de détection d'anomalies ?",
     "Do you want to launch the anomalies detection module ?"},
    {761, "Voulez-vous conserver la formule suivante (annul. pour passer à la courbe suivante ou sortir) :",
     "Do you want to keep the following formula (cancel to skip this curve or to exit) :"},
    {762, "Définition de formule", "Formula definition"},
    {763, "Définition invalidée, voulez-vous recommencer ?",
     "Definition invalidated : do you want to recommence ?"},
    {764,
     "Voulez-vous faire les calculs en mode monétaire (nombre < 10^15, 4 chiffres après la virgule au "
     "maximum) ?",
     "Do you want to calculate in currency mode (number < 10^15, 4 figures after decimal point maximum)?"},
    {765,
     "La valeur est refusée car supérieure à 32766 ou au nombre de points, voulez-vous entrer une autre "
     "valeur ?",
     "The value is refused because above 32766 or the number of points, do you want to enter another value "
     "?"},
    {766, "Voulez-vous retraiter la variable 'x' (abscisses) ou 'y' (ordonnées) ?",
     "Do you want to process variable 'x' (abscissae) or 'y' (ordinates) ?"},
    {767, "Choix de la variable", "Choice of variable"},
    {768, "Seules les valeurs 'x' et 'y' sont acceptées, veuillez recommencer",
     "Only values 'x' and 'y' are accepted, please recommence."},
    {769, "Opération de retraitement des abscisses terminée.", "Processing of abscissae completed."},
    {770, "message 770 du programme", "program message 770"},
    {771, "message 771 du programme", "program message 771"},
    {772, "Vous êtes dans le module de détection ; ce module comporte",
     "You are in the detection module ; this module uses"},
    {773, "des instructions modifiant certaines données de contrôle du fichier de coordonnées",
     "instructions modifying control data in the coordinates file."},
    {774, "(AJUSTE)", "(ADJUSTED)"},
    {775, "Anomalie : les extrema des valeurs moyennes dépassent les extrema des valeurs brutes",
     "Anomaly : extrema of the mean values are beyond extrema of the brutto values."},
    {776, "message 776 du programme", "program message 776"},
    {777, "message 777 du programme", "program message 777"},
    {778, "ou des lettres et ne pas être terminé par 2,3,4 ou 5",
     "or figures and must not finish with 2,3,4 or 5"},
    {779, "Le nom de fichier ne doit comporter que des chiffres",
     "The file name must be only composed of letters"},
    {780, "message 780 du programme", "program message 780"},
    {781, "message 781 du programme", "program message 781"},
    {782, "message 782 du programme", "program message 782"},
    {783,
     "Vous avez sélectionné un fichier dont le nom se termine par 2,3,4 ou 5, une confusion avec les "
     "fichiers de paramêtres est possible, confirmez-vous cette sélection ?",
     "You have selected a file which name finishes by 2,3,4 or 5, a confusion with the parameters files is "
     "possible, do you confirm your selection ?"},
    {784, "Droite d'ajustement non déterminable !", "Adjustment straight line undeterminate !"},
    {785,
     "Les tables statistiques ne peuvent être ouvertes en raison du nombre de valeurs constituant les points "
     "de(s) courbe(s).",
     "The statistic tables cannot be opened as the number of values is too big in all the curves."},
    {786, "Somme des carrés totale= ", "Sum ot total squares= "},
    {787, "Somme des carrés expliquée= ", "Sum of explained squares= "},
    {788, "Somme des carrés résiduelle= ", "Sum of residual squares= "},
    {789, "Résultats statistiques : ", "Statistical results : "},
    {790, "Estimateur terme de perturbation= ", "Estimator of perturbation= "},
    {791,
     "Les résultats suivants concernent pour la variable x, le premier élément de chaque classe et pour la "
     "variable y, la moyenne dans chaque classe.",
     "Following results are calculated from the first element of each class for the variable x and from the "
     "mean in each class for the variable y."},
    {792, "Rapport de corrélation= ", "Correlation ratio= "},
    {793, "Moyenne marginale X :", "Marginal mean X :"},
    {794, "Moyenne marginale Y :", "Marginal mean Y :"},
    {795, "Variance marginale X :", "Marginal variance X :"},
    {796, "Variance marginale Y :", "Marginal variance Y :"},
    {797, "Variance expliquée X (variance des moyennes cond.) :",
     "Explained variance X (variance of conditionnal means) :"},
    {798, "Variance expliquée Y (variance des moyennes cond.) :",
     "Explained variance Y (variance of conditionnal means) :"},
    {799, "Variance résiduelle X (moyenne des var. cond.) :",
     "Residual variance X (mean of conditionnal variances) :"},
    {800, "Variance résiduelle Y (moyenne des var. cond.) :",
     "Residual variance Y (mean of conditionnal variances) :"},
    {801, "Rapport de corrélation", "Correlation ratio"},
    {802, "Voulez-vous l'affichage du détail des moyennes et variances conditionnelles ?",
     "Do you want to display the results detailled in conditionnal means and variances ?"},
    {803, "Détail des résultats", "Detail of results"},
    {804, "indice :", "index :"},
    {805, "Moyenne conditionnelle :", "Conditionnal mean :"},
    {806, "Variance conditionnelle :", "Conditionnal variance :"},
    {807, "Données du module : ", "Data of the module : "},
    {808, "message 808 du programme", "program message 808"},
    {809, "Entrez le mot de passe", "Enter password"},
    {810, "Entrez le nom de la zone de donnée", "Enter the name of the data area"},
    {811, "Zone donnée tableur", "Worksheet data area"},
    {812, "Vous devez entrer une valeur valide, voulez-vous recommencer ?",
     "You must enter a valid name, do you want to recommence ?"},
    {813, "Source de donnée non identifiée, vérifiez fichier et nom de zone de données",
     "Unidentified datasource, check file and area name"},
    {814, "message 814 du programme", "program message 814"},
    {815,
     "Le code couleur enregistré est au delà des limites ou non valide, la valeur de remplacement est "
     "utilisée.",
     "The recorded color code is beyond limits or invalid, the replacing color is used."},
    {816, "Erreur code couleur", "Color code error"},
    {817, "Paramêtre mis à jour par module filtrage, modification non autorisée.",
     "Parameter ef_update by filtering module, edition not allowed."},
    {818, "Entier signé", "Signed integer"},
    {819, "Binaire", "Binary"},
    {820, "Décimal", "Decimal"},
    {821, "Non spécifié", "Not specified"},
    {822, "Code erreur", "Error code"},
    {823, "GUID", "GUID"},
    {824, "Entier non signé", "Unsigned integer"},
    {825, "Défini par utilisateur", "User defined"},
    {826, "Variant", "Variant"},
    {827, "Type non reconnu", "Type unrecognised"},
    {828, "Entrez le nom de la source précédemment configurée",
     "Enter the previously configurated data source name"},
    {829, "Accès données odbc", "ODBC data access"},
    {830, "Une clé primaire doit être définie pour utiliser des critères de sélection.",
     "A primary key must be defined when using selection criteria."},
    {831, "Ce champ ne semble pas pouvoir servir de clé.",
     "This field does not seem to be a possible key field."},
    {832, "sous la forme : 'order by ...'", "Under the form : 'order by ...'"},
    {833, "Clé primaire prise en compte", "Primary key recorded"},
    {834, "message 834 du programme", "program message 834"},
    {835,
     "Le calcul des droites de regression n'a pas abouti, le programme continu sans cette fonctionnalité.",
     "The calculation of the regression straight lines has not completed, the program continues without this "
     "functionality."},
    {836, "message 836 du programme", "program message 836"},
    {837, "Entrée des paramêtres ", "Entry of parameters "},
    {838, "Intégration des données, veuillez patienter", "Integration of data, hold on please"},
    {839, "Anomalie fichier : fichier commentaire non initialisé, les commentaires et réglages sont perdus",
     "File anomaly : comment file is not initialised, comments and tuning settings are lost"},
    {840, "message 840 du programme", "program message 840"},
    {841, "message 841 du programme", "program message 841"},
    {842, "message 842 du programme", "program message 842"},
    {843, "message 843 du programme", "program message 843"},
    {844, "message 844 du programme", "program message 844"},
    {845, "Le système va s'arréter, voulez-vous quitter immédiatement le programme 'Curvano' ?",
     "The system is going to stop, do you want to leave immediately the program 'Curvano' ?"},
    {846, "message 846 du programme", "program message 846"},
    {847, "Choisissez la couleur de remplissage du plan des axes : blanc=1, gris=2, gris coloré=3, jaune=4",
     "Please choose the filling color of the axes' plane : white=1, grey=2, colored grey=3, yellow=4"},
    {848, "Couleur des axes 3D", "Color of 3D axes"},
    {849, "Réponse incorrecte, la valeur par défaut est utilisée",
     "Incorrect answer, the default value is used"},
    {850,
     "Attention : à la suite de cette procédure, seules les premières lignes du fichier 'données par "
     "courbes', à concurrence du nombre de courbes selon le fichier 'données générales' seront conservées. "
     "Vous pouvez annuler l'opération.",
     "Caution : following this step, only the first lines of the file 'curves data', up to the number of "
     "curves according to the file 'general data' will remain. You can cancel this operation."},
    {851, "Les fichiers de ce module ont comme extension : '.lin', voulez-vous resélectionner un fichier ?",
     "Files of this module have as extension : '.lin', do you want to select another file ?"},
    {852,
     "Les fichiers de ce module ont comme extension '.tms' ou '.xy', voulez-vous choisir un autre fichier ?",
     "Files read by this module are of '*.tms' or '*.xy' type, do you want to choose another file ?"},
    {853, "Les fichiers de ce module ont comme extension '.xy', voulez-vous choisir un autre fichier ?",
     "Files read by this module are of '*.xy' type, do you want to choose another file ?"},
    {854, "L'erreur suivante est survenue : ", "The following error has occured : "},
    {855, "Voulez-vous entrer une autre plage de coordonnées ?",
     "Do you want to enter another area of coordinates ?"},
    {856, "Données de listage", "Listing data"},
    {857, "Entrez la variable de la fonction : 'x' ou 'y'",
     "Enter the variable of the function : 'x' or 'y'"},
    {858,
     "Ce module va regrouper les fichiers temporaires afin d'éviter une perte des paramêtres ou données mis "
     "à jour en raison par exemple d'un arrêt du système.",
     "This module is about to merge the temporary files in order to avoid losing ef_update parameters or "
     "data following a system breakdown."},
    {859, "Regroupement fichiers", "Merge of temporary files"},
    {860, "Anomalie fichier données ; réglages non reconnus et non repris : ",
     "Data file anomaly ; unrecognised tunings that are not written in the data file : "},
    {861,
     "Anomalie fichier : la partie du fichier réservée aux réglages semble contenir d'autres informations - "
     "cause possible : nombres de points des courbes erronés",
     "Data file anomaly : the part of the file reserved for tunings seems to contain other information - "
     "possible cause : number of points of the curves may be false"},
    {862,
     "Anomalie fichier : le fichier est beaucoup plus volumineux que le laissaient prévoir les paramêtres "
     "nombre de courbes, nombre de points par courbe, veuillez utiliser le programme de détection du menu "
     "'mise à jour' pour y remédier.",
     "Data file anomaly : the file is much larger than parameters number of curves, number of points could "
     "let foresee, please use the program detection in the 'update' sub-menu to mend this."},
    {863,
     "Anomalie fichier : le fichier est beaucoup moins volumineux que le laissaient prévoir les paramêtres "
     "nombre de courbes, nombre de points par courbe, voulez-vous continuer à travailler avec ce fichier ?",
     "Data file anomaly : the file is much smaller than parameters number of curves, number of points could "
     "let foresee, do you want to continue to use this file ?"},
    {864, "Au moins un autre point doit être introduit, une courbe ayant au minimum 2 points",
     "At least one other point must be introduced, a curve having at least two points"},
    {865,
     "Voulez-vous mettre à jour un fichier de données existant ? Veuillez noter que la mise à jour d'un "
     "fichier existant demande des informations sur : le nombre de courbes, le nombre de points par courbe "
     "et l'endroit où les données doivent être placées dans le fichier existant (rang du point dans les "
     "données). Consultez l'assistance technique pour plus de détails.",
     "Do you want to update an existing data file ? Please note that updating an existing file requires that "
     "you give information on : number of curves, number of points per curve and at what place the data is "
     "to be ef_update in the existing file (rank of the point in the data). Refer to tech. assistance for "
     "more details."},
    {866, "Fichier cible", "Target file"},
    {867, "Veuillez entrer le numéro de la 1° ligne de la zone liée dans le fichier cible",
     "Please enter the number of the 1° line of the linked area in the target file"},
    {868, "Le nombre de points du fichier d'origine plus le nombre de points ajoutés par la liaison est : ",
     "The number of points of the original file plus the number of points added by linking is : "},
    {869, "Le nombre de points selon les paramêtres nombre de courbes et nombre de points des courbes est : ",
     "The number of points according to parameters number of curves and number of points in curves is : "},
    {870,
     "Voulez-vous entrer de nouveau les paramêtres nombre de courbes et nombre de points des courbes (sinon "
     "rien ne sera mis à jour) ?",
     "Do you want to reenter the parameters number of points and number of points in curves otherwise "
     "nothing will be updated) ?"},
    {871, "Voulez-vous visualiser un fichier données existant ?",
     "Do you want to  visualize an existing data file ?"},
    {872, "Les fonctions trigo. utilisent des expressions en radians : 1 rad.= 180/pi deg. (ou 200/pi gra.)",
     "Trigo. functions use terms in radians : 1 rad.=180/pi deg. (or 200/pi gra.) "},
    {873, "Entrez le nom de la table", "Enter the name of the table"},
    {874, "Entrez le répertoire du fichier données xy (il sera créé si nécessaire)",
     "Enter the directory of the xy data file (it will be created if necessary)"},
    {875, "Chemin du fichier données", "Data file path"},
    {876, "message 876 du programme", "program message 876"},
    {877, "Le fichier n'a pas la taille prévisible : écart =",
     "The file has not the expected size : difference ="},
    {878, "x ou y", "x or y"},
    {879,
     "ATTENTION : avertissement concernant l'insertion de plusieurs fiches dont les numéros ont été lus dans "
     "le fichier avant mise à jour. Le numéro de la fiche à insérer doit tenir compte des fiches déjà "
     "insérées. Il en résulte que si deux fiches de numéro initiaux 100 et 110 doivent être insérées : "
     "lorsque le numéro 100 est inséré le premier le 2° numéro à fournir sera 111 et non 110. A l'inverse si "
     "la 2° fiche est insérée la première, il faudra toujours fournir le numéro 100 pour la 2° insertion.",
     "CAUTION : warning concerning insert of several records whose positions have been read in the file "
     "before its update. The position of the record to insert must take into account records already "
     "inserted. As a result, if two records whose initial numbers are 100 and 110 have to be inserted : when "
     "number 100 is inserted in first the second number to enter will be 111 and not 110. Reversely if the "
     "second record is inserted the first, the number to enter for the second insert will still be 100."},
    {880, "Entrez le nombre de courbes APRES MISE A JOUR (nombre < ",
     "Enter the number of curves AFTER UPDATE (number < "},
    {881, "Entrez le nombre de points APRES MISE A JOUR, courbe : ",
     "Enter the number of points AFTER UPDATE, curve : "},
    {882, "Bibliothèques messages : intégrées", "Messages libraries : internal"},
    {883, "Les données de ce fichier provoquent un dépassement de capacité non récupérable",
     "Data from this file cause an unrecoverable overflow"},
    {884,
     "Une erreur est survenue dont la cause semble être que le fichier de donnée réside sur un support en "
     "lecture seule, pour exécuter ce programme veuillez transférer le fichier de donnée et le rendre "
     "accessible en lecture/écriture.",
     "An error occured possibly due to the fact that the data are read from a read only device, before "
     "running this program please have your data file transfered and made accessible in read/write."},
    {885, "Ce programme utilise un fichier de données en lecture seule et ne peut continuer",
     "This program uses a read only data file and cannot proceed"},
    {886,
     "ce module permet de trouver la meilleure estimation de la relation linéaire sous-jacente entre 2 "
     "variables selon la méthode des moindres carrés : c'est-à-dire donner les coefficients a et b de la "
     "relation y=ax+b",
     "this module enables to find the best estimate of the underlying linear relation between 2 variables "
     "according to the lesser squares method : that is to say give a and b coefficients in the relation "
     "y=ax+b"},
    {887, "un fichier du programme (pivrel.dll) manque ou est altéré",
     "A file of this program (pivrel.dll) is lacking or is corrupted"},
    {889,
     "Ce module nécessite d'avoir sauvegardé et fermé les fichiers précédemment utilisés : sélectionnez "
     "quitter dans le menu principal et redémarrez le programme",
     "Before using this module you must have saved and closed the files used previously, select quit in the "
     "main menu and restart the program"},
    {900,
     "les fichiers déjà ouverts vont être fermés, s'ils ont été modifiés, les changements ne pourront être "
     "annulés",
     "files already open are going to be closed, if they have been modified, the changes cannot be canceled"},
    {901,
     "Un fichier de sauvegarde préfixé par '&#' existe déjà et ne peut être remplacé, le prefixe '?#' (?= "
     "caractère A,B,C...) va être utilisé à la place, veuillez vous assurer de la disponibilité de ce nom de "
     "fichier dans le répertoire courant",
     "A backup file beginning by '&#' already exists and cannot be replaced, the prefix '?#' (?= caractère "
     "A,B,C...) will be used, please make sure of the availability of this file name in the current "
     "directory"},
    {902,
     "Le programme tente d'accéder un fichier en lecture seule, veuillez vérifier les fichiers dans le "
     "répertoire sélectionné. Voulez-vous accéder en lecture seule ? ",
     "The program tries to access files in read only mode, please check the files in the selected directory. "
     "Do you want a read only access ?"},
    {903,
     "Le fichier : ${CURFILE} est déjà ouvert par ±${LOCKCOUNT}² utilisateur ; son nouvel accès peut "
     "provoquer des erreurs ou corrompre les données ; voulez-vous quand même y accéder ? ",
     "The file : ${CURFILE} is already opened by ±${LOCKCOUNT}² user ; accessing to it now could lead to "
     "errors or corrupt data, do you really want to access to it ?"},
    {904, "Aucun mode d'impression défini : choisissez portrait (A4) ou paysage (A4r)",
     "No printer mode defined : choose 'portrait' (A4) or 'landscape' (A4r)"},
    {905, "Y-at-il une variable non numérique ? ", "Is there a not numeric variable ? "},
    {906,
     "Dans le cas d'une variable non numérique sur l'axe oy, le nombre de points maximum est 25, en cas de "
     "dépassement le programme ignore l'option de variable non numérique",
     "In case of not numeric variable on axis oy, the maximum number of points is 25, if more the program "
     "disables the not numeric variable option"},
    {907,
     "Dans le cas d'une variable non numérique, le nombre de points par courbe est en principe constant, "
     "voulez-vous conserver la valeur de la courbe précédente ?",
     "In case of not numeric variable, the number of points per curve is fixed, do you want to keep the "
     "previous value ?"},
    {908,
     "Choisissez l'une des solutions proposées : garder la valeur saisie (ignorer), resaisir les nombres de "
     "points (réessayer) ou abandonner",
     "Select one of the displayed choice : abort, reenter the number of points (retry) or cancel the option "
     "of not numeric variable (ignore)"},
    {909, "Voulez-vous modifier commentaires ('C1') ou variable non numérique de l'axe ox ou oy ('C2')",
     "Do you want to edit comments ('C1') or non-numerical variable on axis ox or oy ('C2')"},
    {910, "Sélection de données", "Selection of data"},
    {911, "Variable non numérique", "Non-numerical variable"},
    {912, "Ces données ne contiennent que des valeurs numériques",
     "These data encompass numeric values only"},
    {913,
     "Ce module sert à interverser les ordonnées et les abscisses pour l'ensemble des points d'un fichier de "
     "données",
     "This module interchanges abscissae and ordinates for the whole set of data of a data file"},
    {914,
     "Cette ligne de commentaire ne peut être visible que dans la marge droite, or actuellement cette marge "
     "est nulle, confirmez-vous le numéro de ligne ?",
     "This comment line can be visible only in right$ margin and at present this margin is null, do you "
     "confirm the line number ?"},
    {915, "Texte en cours de modification", "Text in course of edition "},
    {916, "Choisissez l'axe de la variable non numérique ('x' ou 'y'){{('y' par défaut)}}",
     "Select the axis of the non-numerical variable ('x' or 'y') {{('y' by default)}}"},
    {918, "cumul de points", "cumulation of points"},
    {919, "±***** NOTIFICATION DES ECARTS SIGNIFICATIFS ENTRE 2 POINTS SUCCESSIFS *****²",
     "±***** WARNING ABOUT ABNORMAL DIFFERENCES BETWEEN 2 SUCCEEDING POINTS *****²"},
    {920, "le point suivant provoque une multiplication par 10 ou plus de la valeur maximale des ",
     "The following point causes a multiplication by 10 or more of the maximal value of ordinates"},
    {921, "le point suivant provoque une multiplication par 10 ou plus de la valeur minimale des ",
     "The following point causes a multiplication by 10 or more of the minimal value of ordinates"},
    {922, "valeurs respectives des abscisses/ordonnées du point signalé et du point précédent",
     "abscissae/ordinates of the point notified and the previous one respectively"},
    {923,
     "Cliquez sur 'fin' pour arrêter le calcul, cochez la case pour stopper la barre de progression\r\n(pour "
     "accélérer le calcul)",
     "Click on 'end' to finish the process, check the box to stop the progress bar \r\n(to speed up th e "
     "process)"},
    {924, "± abscisses²", "± abscissae²"},
    {925, "± ordonnées²", "± ordinates²"},
    {926, "ensemble des courbes", "set of curves"},
    {927, "message 927 du programme", "program message 927"},
    {929, "Zelm-Curvano ", "Zelm-Curvano "},
    {930, "Les dates ne peuvent être affichées sur l'axe oy, le paramêtre 'dates en abscisses' sera modifié",
     "Dates cannot be displayed on axis 'oy', parameter 'date on axis ox' will be set to 'n'"},
    {931, "Cette option est déconseillée dans cet ensemble de données",
     "This option is not advised in this data set"},
    {932,
     "La courbe concernée n'a pas plus de 2 points, supprimer un point dans ce cas n'est pas possible. "
     "Utiliser le module suppression pour supprimer une courbe",
     "The target curve has not more than 2 points, withdraw a point in that case is not possible. Use the "
     "suppression module to withdraw a curve."},
    {933, "message 933 du programme", "program message 933"},
    {934, "Votre imprimante ne supporte pas le mode surface",
     "Your printer doesn't support the surface option"},
    {935, "Votre imprimante ne supporte pas le mode image de fond",
     "Your printer doesn't support the back image option "},
    {936,
     "Vous ne pouvez pas afficher les valeurs pondérées dans cette session en raison du trop grand nombre de "
     "graphiques déjà en mémoire, veuillez relancer le programme pour créer de nouveaux graphiques ",
     "You cannot display the weighted values cause of the number of graphs already in memory, please restart "
     "the program to plot new curves"},
    {937,
     "Vous ne pouvez plus créer de nouveaux graphiques dans cette session en raison du trop grand nombre de "
     "graphiques déjà en mémoire, veuillez relancer le programme pour créer de nouveaux graphiques",
     "You cannot create new graphs cause of the number of graphs already in memory, please restart the "
     "program to plot new curves"},
    {938,
     "L'opération que vous lancez va probablement altérer définitivement les commentaires présents dans ce "
     "fichier, voulez-vous continuer ?",
     "The process that you launch is probably going to alter irreversibly the comments existing in this "
     "file, do you want to go on ?"},
    {939, "Paramêtre de commentaires rétabli à sa valeur antérieure",
     "Comment parameter restored to its previous value"},
    {940, "Incohérence du paramêtre de commentaire (n°21) avec fichier de données",
     "Incoherence of the comment parameter (n°21) with the data file"},
    {941, "option droite régression inadaptée aux échelles logarithmiques",
     "option regression line fitting not logarithmic scales"},
    {942, "option droite régression inadaptée aux variations",
     "option regression line fitting not variations"},
    {943, "option histo empilé inadaptée aux échelles logarithmiques",
     "option stacked bars fitting not logarithmic scales"},
    {944, "option histo empilé inadaptée aux valeurs non uniquement positives ou négatives",
     "option stacked bars fitting not values not only positive or negative"},
    {945, "option barres horizontales inadaptée à pondération",
     "option horizontal bars fitting not weighting"},
    {946, "option barres horizontales inadaptée aux dates", "option horizontal bars fitting not dates"},
    {947, "option sens ${REMOVEDDIR} inadaptée aux critères non numériques",
     "option direction ${REMOVEDDIR} fitting not non numerical values"},
    {948, "Paramêtre mis à jour par modules ajout, suppression : modification non autorisée",
     "Parameter ef_update by modules adding, deletion : edition not allowed"},
    {953, "Vous avez sélectionné 'annuler', voulez-vous abandonner ?",
     "You have selected  'cancel', do you want to abort ?"},
    {954,
     "Un lecteur réseau semble être défini comme dernier répertoire de travail, si le réseau n'est pas "
     "disponible actuellement, le programme peut-être mis en attente pour une durée indéterminée, vous devez "
     "confirmer l'accessibilité du lecteur : ",
     "The last working directory seems to belong to a local network, if this network is unreachable at "
     "present, the program may be stopped during undefined time, do you confirm the connectivity to : "},
    {955, "Confirmation de l'accès au réseau local", "Confirmation of connexion to local network"},
    {956, "Aucune imprimante installée", "No printer installed"},
    {957, "message 957 du programme", "program message 957"},
    {958,
     "Echelle fixe n'est pas disponible avec les valeurs non numériques et avec l'echelle semi-logarithmique",
     "Fixed scale is not available with no numerical variables or with semi-logarithmic scale"},
    {959, "message 959 du programme", "program message 959"},
    {960,
     "Ce module répartit les données d'un fichier '.xy' en classes.\r\nLe programme définit tout d'abord les "
     "limites des classes\r\npuis calcule le nombre de données dans chacune d'elles.",
     "This module shares out the data of a '.xy' file into classes.\r\nThe program computes at first the "
     "limits of the classes\r\nbefore accounting the number of values in each of them."},
    {961,
     "Le programme va vous demander une borne inférieure pour la 1° classe et une largeur de classes pour "
     "les valeurs x et y,\r\nce qui définira le nombre de classes.\r\nLes classes seront désignées selon "
     "leurs bornes inférieures et supérieures.",
     "The program will ask you the lower limit for the first class of the values x and y and the width of "
     "the classes,\r\nwhat will define the number of classes .\r\nThe classes will be named by their lower "
     "and upper limits."},
    {962, "Entrez la borne inférieure de la 1° classe ", "Enter the lower limit of the 1° class "},
    {963,
     "Entrez la largeur des classes pour les valeurs : ", "Enter the width of classes for the values : "},
    {964, "les valeurs x s'étendent de :${XMIN} à : ${XMAX}. ",
     "The values x spread from :${XMIN} to: ${XMAX}. "},
    {965, "les valeurs y s'étendent de :${YMIN} à : ${YMAX}. ",
     "The values y spread from :${YMIN} to : ${YMAX}. "},
    {966, "Nombre de valeurs non affectées pour la courbe :", "Number of unassigned values for the curve :"},
    {967, "La borne inférieure dépasse la plus petite valeur, confirmez-vous ?",
     "The lower limit is above the smallest value, do you confirm ?"},
    {968,
     "Le fichier de données contient plusieurs courbes ; vous pouvez choisir de les analyser séparément ou "
     "ensemble. Voulez-vous analyser toutes les courbes ensemble ?",
     "The data file includes several curves ; you can choose to analyse them separately or in one set. Do "
     "you want to analyse all curves in one set ?"},
    {969, "Paramêtres d'analyse", "Analyse parameters"},
    {970, "(La valeur est proposée à titre d'exemple pour ${HINTCOUNT} classes)",
     "(the value is submitted as example for ${HINTCOUNT} classes)"},
    {971,
     "Le programme de retraitement peut-il continuer à affecter la valeur nulle en cas d'erreur sans vous "
     "avertir ?",
     "Can the retreatment program continue, in case of error, to result to zero without warning ?"},
    {972, "La valeur inférieure à 1 doit être l'inverse d'un entier, veuillez entrer une autre valeur ",
     "The value beneath of 1 must be tne invert of an integer, please enter another value "},
    {973, "L'écran ne semble pas permettre l'affichage de graphiques",
     "Your screen doesn't seem to enable the display of graphics"},
    {974,
     "Les données en cours ont le format permettant le type de graphique 'polaire', adoptez-vous ce type de "
     "représentation ?",
     "The data under analysis enable the type of graph 'polar', do you wish to create such a graph ?"},
    {975, "L'écran ne semble pas permettre l'affichage des polygones",
     "Your screen doesn't seem to enable the display of polygons"},
    {976,
     "Le fichier de données est fortement corrompu : les coordonnées des points sont affectées ; voulez-vous "
     "continuer avec ce fichier ?",
     "The data file is severely corrupted : points coordinates are affected ; do you want to continue with "
     "this file ?"},
    {977,
     "Le fichier de données est partiellement corrompu : cependant les parties altérées peuvent être "
     "secondaires ; voulez-vous continuer avec ce fichier ?",
     "The data file is at least slightly corrupted : the parts affected may not be essential ; do you want "
     "to continue with this file ?"},
    {978, "teste stop : le programme signale un problème - continuer ? ",
     "test stop : program inform of a problem - going on ?"},
    {979, "teste interrogation : le programme demande une information à l'utilisateur - continuer ?",
     "test question : program asks for some information - going on ?"},
    {980,
     "teste exclamation : le programme signale quelque chose d'inhabituel ou appelle l'attention de "
     "l'utilisateur - continuer ?",
     "test exclamation : program inform of something unusual or call for user's awareness - going on ?"},
    {981, "teste information : le programme fournit de l'information à l'utilisateur - continuer ?",
     "test information : program gives some information to the user - going on ?"},
    {982,
     "Les paramêtres de dates semblent incohérent et sont laissés de coté (verifiez si les données sont bien "
     "des dates calculées en nombre de jours)",
     "Date parameters seem to be incoherent and are let aside (verify if data are really dates calculated in "
     "number of days)"},
    {983,
     "Conseil : dans l'entrée des paramêtres d'un nouveau fichier en cas de doute sur le nombre de points "
     "par courbe et le nombre de courbes, mettez sous forme de points une variable numérique et sous forme "
     "de courbe une variable non numérique.",
     "Advice : in case of doubt in entering parameters of a new file concerning the number of points per "
     "curve and the number of curves, put a non numerical variable as curve and a numerical variable as "
     "points."},
    {984, "Cliquez sur ok ou appuyer sur enter", "Click on ok or press on enter"},
    {985, "message 985 du programme", "program message 985"},
    {986, "Vous pouvez lister à partir d'un point ou d'une courbe en entrant un numéro précédé de 'P' ou 'C'",
     "You can list up from one point or one curve by entering a number immediately following  'P' or 'C'"},
    {987,
     "Ces données pourraient être affichées en logarithmes - Dans ce but les ordonnées (axe oy) doivent être "
     "filtrées avec un seuil égal à 1. Vous pouvez aussi les retraiter (cf menu outils).",
     "These data could be displayed in logarithms - For this purpose the ordinates (axis oy) must be "
     "filtered with a threshold equal to 1. You could also retreat them (see menu tools)."},
    {988, "Fichier déjà sélectionné :", "File already selected :"},
    {989, "Vous avez sélectionné l'opérateur :", "You have selected the operator :"},
    {990,
     "Ce fichier de données a dejà fait l'objet d'un filtrage : voulez-vous conserver les filtrages "
     "antérieurs ?",
     "This data file has already been filterd : do you want to keep previous filters ?"},
    {991, "Curvano : filtrage de coordonnées", "Curvano : coordinates filtering"},
    {992, "Curvano : anomalie du programme de filtrage", "Curvano : anomaly of the filter program"},
    {993,
     "Le fichier données en cours ne peut plus recevoir de filtrage : si vous continuez, les filtrages "
     "précédent seront perdus. Voulez-vous continuer ?",
     "The current data file cannot receive additional filters : if you go on, previous filters will be lost. "
     "Do you want to go on ?"},
    {994,
     "La description du filtre qui vient d'être introduit va être enregistrée dans la zone commentaire du "
     "fichier.",
     "The definition of the filter that has just been introduced will be recorded in the comments zone of "
     "the data file."},
    {995, "message 995 du programme", "program message 995"},
    {996,
     "Plusieurs filtres ont été définis dans ce fichier, vous pouvez utiliser un d'entre eux ou les combiner",
     "several filters are defined in that file, you can use one of them or a combination of them "},
    {997, "Choisissez entre les options suivantes :", "Please choose between the following options :"},
    {998, "La réponse doit être exactement conformes aux options proposées.",
     "The answer must be exactly in conformity with the proposed options."},
    {999,
     "Ceci est un programme d'entrée de données représentées par une suite : Z(n)=K*Z(n-1).\r\nLes valeurs "
     "demandées à l'utilisateur sont les coordonnées du 1° terme puis celles de la constante K.\r\nDans ce "
     "programme les données sont exprimées comme nombres complexes avec une partie réelle et une partie "
     "imaginaire. \r\nLes valeurs demandées à l'utilisateur sont les coordonnées polaires d'un nombre "
     "complexe exprimées\r\navec une longueur (module), et un angle (argument).\r\n(l'opération de "
     "multiplication multiplie les modules et additionne les arguments à chaque itération).",
     "This is a program to enter data of series : Z(n)=K*Z(n-1).\r\nValues to enter are coordinates of the "
     "1° term and of the constant K.\r\nIn this program data are complex numbers with a real part and an "
     "imaginary part. \r\nValues to enter are polar coordinates of complex numbers considered\r\nwith length "
     "(module) and angle (argument).\r\n(The operation multiplication multiplies modules and adds arguments "
     "at each iteration)."},
    {1000, "entrez le module du 1° terme Z(1)", "enter the modulus of the first term Z(1)"},
    {1001, "entrez l'argument du 1° terme Z(1) (en degrés)",
     "enter the argument of the first term Z(1) (in degrees)"},
    {1002, "entrez le module de la constante K,", "enter the modulus of the constant K,"},
    {1003, "entrez l'argument de la constante K (en degrés),",
     "enter the argument of the constant K (in degrees),"},
    {1004, "message 1004 du programme", "program message 1004"},
    {1005,
     "Nombre d'instructions réalisées en 5 secondes = ", "Number of program lines executed in 5 seconds = "},
    {1006, "Entrez un taux d'accélération de 1 (lent) à 10 (rapide)",
     "Please enter an acceleration rate between 1 (slow) and 10 (quick)"},
    {1007, "benchmark du programme ", "Testing bench of "},
    {1008, "Les axes sont visibles et gradués la ligne d'information d'échelles est affichée.",
     "Axes are visible, the informations line is displayed."},
    {1009, "Les axes sont visibles et gradués la ligne d'information d'échelles est masquée.",
     "Axes are visible, the information line is not displayed"},
    {1010, "Les axes sont masqués la ligne d'information d'échelles est masquée",
     "Axes and the informations line are not visible"},
    {1011, "message 1011 du programme", "program message 1011"},
    {1012, "message 1012 du programme", "program message 1012"},
    {1013, "message 1013 du programme", "program message 1013"},
    {1014, "message 1014 du programme", "program message 1014"},
    {1015, "message 1015 du programme", "program message 1015"},
    {1016, "message 1016 du programme", "program message 1016"},
    {1017, "message 1017 du programme", "program message 1017"},
    {1018,
     "L'option 'marques de points' est désactivée en raison du grand nombre de points, excepté avec le type "
     "de graphique 'nuage de points'",
     "The 'marks of points' option is disabled due to the large number of points, except for the 'scatter of "
     "points' type of graph"},
    {1019,
     "Entrez la raison 'r' de la suite sous forme d'un intervalle de valeurs séparées par '-' ex. : "
     "'2,5-3,0'",
     "Please enter the ratio 'r' of the series under the form of an interval of values separated by '-' ex. "
     ": '2,5-3,0'"},
    {1020, "Entrez le 1° terme de la suite", "Please enter the 1° term of the series"},
    {1022, "Veuillez utiliser les zones en surbrillance pour les informations et l'entrée des données",
     "Please use the colored areas for information and entry of data"},
    {1023, "L'interval de valeurs est trop large  (doit être inférieur à 2,5)",
     "The interval of values is too large (must be below 2,5)"},
    {1024, "une erreur de fichier s'est produite, voulez-vous continuer ?",
     "a file error has occurred, do you want to continue ?"},
    {1025, "entrez le nombre de cycles (nombre de courbes)", "enter the number of cycles (number of curves)"},
    {1026, "(nombre de valeurs du rapport 'r', de 2 à 20000)",
     "(number of values of the ratio 'r', from 2 to 20000)"},
    {1027, "(de 3 à 100)", "(from 3 to 100)"},
    {1028, "(les courbes seront nommées par ce nom suivi de leur numéro)",
     "(the curves will be named by this name followed by their number)"},
    {1029, "Les noms des courbes ne seront pas totalement affichés, à cause d'un dépassement de longueur.",
     "The names of the curves will not be completely displayed, due to overwhelming length."},
    {1030, "la mémoire disponible impose des dimensions réduites : nombre de courbes ; nombre de points : ",
     "the available memory requires smaller dimensions : number of curves ; number of points : "},
    {1031,
     "la mémoire est insuffisante pour ces dimensions, voulez-vous réduire le nombre de points (P) ou le "
     "nombre de cycles (C) ?",
     "memory is too small for these dimensions, do you want to reduce the number of points (P) or the number "
     "of cycles (C) ?"},
    {1032, "Un test sur l'utilisation de l'imprimante en mode portrait et paysage a été effectué.",
     "A test upon the use of the printer in orientation portrait and landscape has been done."},
    {1033, "Voulez vous changer l'orientation de l'imprimante ?",
     "Do you want to change the printer orientation ?"},
    {1034,
     "L'orientation de l'imprimante n'a pas pu être déterminée. Le mode 'paysage' doit-il être présumé ?",
     "The printer orientation could not be determined. Is the 'landscape' mode to assume ?"},
    {1035,
     "La longueur du nom de fichier et du chemin d'accès ne doit pas dépasser 127 caractères, voulez-vous "
     "saisir un autre nom  (sinon imprimer directement) ?",
     "The length of the file name and path must be beneath 127 characters. Do you want to enter another name "
     "(or else print directly) ?"},
    {1036, "Enregistrement et calcul de constante de Faigenbaum dans le fichier ",
     "Recording and calculation of Faigenbaum constant in file "},
    {1037, "Enregistrement et calcul de constante de Faigenbaum désactivé",
     "Recording and calculation of Faigenbaum constant disabled"},
    {1038, "erreur sur le paramêtre 21", "error on parameter 21"},
    {1039, "Entrez le nombre décimal à convertir vers une autre base",
     "Enter the decimal number to convert into another base"},
    {1040, "Programme de conversion", "Conversion program"},
    {1041, "Entrez la nouvelle base (nombre entre 2 & 16)", "Enter the new base : (number between 2 & 16)"},
    {1042, "Entrez le nombre à convertir en décimal", "Enter the number to convert in decimal"},
    {1043, "Entrez la base du nombre à convertir en décimal (nombre entre 2 & 16)",
     "Enter the base of the number to convert in decimal (number between 2 & 16)"},
    {1044, "Le nombre entré contient des caractères illégaux, voulez-vous recommencer ?",
     "The entered number has illegal characters, do you want to reenter ?"},
    {1045,
     "Le nombre entré contient des caractères au dessus de la limite déterminée par sa base, voulez-vous "
     "recommencer ?",
     "The entered number has characters above the limit determided by its basis, do you want to reenter ?"},
    {1046, "le nombre doit être inférieur à 2147483647", "The number must be beneath 2147483647"},
    {1047, "Votre nombre est hors limite, entrez moins de chiffres svp !",
     "Your number is outside the limits, enter less figures please !"},
    {1048, "message 1048 du programme", "program message 1048"},
    {1049, "message 1049 du programme", "program message 1049"},
    {1050, "Calculs terminés avec succès en : ", "Calculations successfully completed in : "},
    {1051, ". Graphique en mémoire.", ". Graph held in memory."},
    {1052,
     "voulez-vous introduire des données ou lire des données fichiers ou mémoire ('s', 'l', 'm'){{(par "
     "défaut "
     "'m')}}${CRLF}(cliquez sur 'annul' si autre option) ?",
     "Do yo want to enter data or read data from file or from memory ('s', 'r', 'm'){{  ('m' by "
     "default)}}${CRLF}(click on 'cancel' if other option) ?"},
    {1053, "Aucun fichier du type défini : ${IMGEXT}, nommé mdl.. n'a été trouvé dans : ${TEMPDIR}",
     "No file of defined type : ${IMGEXT},named mdl.. could be found in : ${TEMPDIR}"},
    {1054,
     "Le nombre de fichiers créés  dans ${TEMPDIR} dont les noms commencent par 'mdl' (mdl?.bmp et mdl?.txt) "
     "dépasse la limite autorisée, veuillez supprimer ou déplacer les fichiers inutiles",
     "The number of files created in ${TEMPDIR} whose names begin with 'mdl' (mdl?.bmp and mdl?.txt) is "
     "beyond the limit, please delete or move the useless files"},
    {1055, "message 1055 du programme", "program message 1055"},
    {1056, "message 1056 du programme", "program message 1056"},
    {1057, "Impossible de renommer le fichier ", "Unable to rename the file "},
    {1058, "en ", "as "},
    {1059, ": un fichier de ce nom existe déjà", ": a file with this name already exists"},
    {1060, "message 1060 du programme", "program message 1060"},
    {1061, "Vitesses comparatives : \r\n486 DX2=290\r\npentium 3 1.2 Ghz=12975",
     "Comparative speeds : \r\n486 DX2 66 Mhz =290\r\npentium 3 1.2 Ghz=12975"},
    {1062,
     "Vous êtes sur le point d'afficher un graphique inexistant, si vous souhaitez réafficher un graphique "
     "déjà tracé veuillez utiliser le module 'affichage' ! voulez-vous continuer ?",
     "You are going to display an unrealised graph, if you want to display again a graph already plotted use "
     "the module 'display' please !"},
    {1063,
     "Le graphique a été affiché sur votre écran en : ", "The graph has been displayed on your screen in : "},
    {1064, "La couleur choisie a la valeur : ", "The color selected has the following value : "},
    {1065,
     "Les suites logistiques ont l'expression suivante : S(n)=r* S(n-1)* (1-S(n-1)).\r\nElles permettent de "
     "prévoir par exemple la croissance d'une population\r\nayant un taux de natalité 'r'.\r\nPour r>3, la "
     "courbe se dissocie en plusieurs bifurcations\r\nPour r=4 apparait une évolutiion chaotique.",
     "The logistic series has the following expression : S(n)=r* S(n-1)* (1-S(n-1)).\r\nIt makes possible to "
     "foresee a population evolution\r\n'r' is in that case the natality ratio\r\nFor r>3, the curve shows "
     "several forkings\r\nFor r=4 a chaotic evolution is visible."},
    {1066,
     "Ce module permet de faire apparaître l'effet du rapport 'r'\r\nChaque valeur de ce rapport est "
     "représentée par une courbe.\r\nen abscisse se trouve le terme n et en ordonnée la valeur S(n).",
     "This module shows the effect of the ratio 'r'\r\nEvery value of this ratio is shown on a specific "
     "curve.\r\nin abscissae is the term 'n' and in ordinates the value of S(n)."},
    {1067,
     "Ce module permet de faire apparaître l'effet du temps représenté par le nombre de cycles.\r\nChaque "
     "durée en nombre de cycles est représentée par une courbe.\r\nen abscisse se trouve le rapport 'r' et "
     "en ordonnée la valeur S(n).",
     "This module shows the effect of the time figured by the number of cycles.\r\nEvery duration in number "
     "of cycles is figured by a specific curve.\r\nin abscissae is the ratio 'r' and in ordinates the value "
     "of S(n)."},
    {1068,
     "Ce module montre une suite d'expression S(n)= y1(S(n-1)) * y2(S(n-1)) où y1 et y2 sont des fonctions "
     "polynomiales de degré quelconque.",
     "This module shows a series of expression S(n)= y1(S(n-1)) * y2(S(n-1)) where y1 and y2 are polynomial "
     "functions of any degree."},
    {1070,
     "Avez-vous exécuté l'utilitaire de post-installation indiqué dans les instructions d'installation ?",
     "Have you run the post-installation utility named in the installation instructions ?"},
    {1071, "L'association des fichiers 'xy' a réussi", "The association of file type 'xy' was successfull"},
    {1072,
     "Une anomalie est survenue durant l'association des fichiers 'xy' : l'opération demande sans doute une "
     "élévation",
     "Some anomaly arose during association of file type 'xy' : the operation requires probably an "
     "elevation"},
    {1073,
     "Le composant de dialogue d'impression est absent du répertoire : ${SYSDIR}, l'orientation de la page "
     "doit être choisie ici.",
     "The printer dialog component is missing from the directory : ${SYSDIR}, the page orientation must be "
     "chosen here."},
    {1074, ". Une grande partie des fonctionnalités du programme sont hors d'usage. ",
     ". A large part of the program's functionnalities is out of service. "},
    {1075,
     "Une mesure corrective peut être tentée.{{ (Si vous choisissez oui, un message sera affiché par le "
     "système, veuillez attendre son apparition, SVP)}}",
     "A corrective step might be attempted.{{ (If you choose yes, a message will be displayed from the OS. "
     "Wait until you see it please)}}"},
    {1076, "La tentative de résolution a échoué, désolé !",
     "The attempt to solve the anomaly has failed, sorry !"},
    {1077,
     "A partir du point ci-après, les valeurs numériques dépassent les capacités de calcul. Vous pouvez "
     "interrompre à ce stade pour la courbe concernée ('ok') ou abandonner le traitement totalement "
     "('cancel')",
     "From the following point on, the numeric values are overrunning the calculation capacities. You can "
     "interrupt at this stage for the related curve ('ok') or completely cancel the operation  ('cancel')"},
    {1078, "Option surface incompatible en raison du nombre de points",
     "Surface option incompatibility due to the number of points"},
    {1079, "message 1079 du programme", "program message 1079"},
    {1080, "Ce fichier ne contient aucune coordonnées, veuillez sélectionner un autre fichier de données",
     "This file contains no coordinates, please select another data file"},
    {1081,
     "Une valeur de référence (précédente option '3') va vous être demandé à l'étape suivante. Le signe de "
     "l'étendue est important : s'il est identique à celui de la valeur de référence ou si celle-ci est "
     "nulle, sa position vous sera demandée sinon, la position sera fixée automatiquement.",
     "A reference value (previous option '3') will be asked to you in the next step. The scope sign is "
     "important : if the sign is identical to the sign of the reference value or if the reference value is "
     "null, the position of this value will have to be entered otherwise, the position is set "
     "automatically."},
    {1082,
     "Vous pouvez entrer un format scientifique respectant le modèle présenté comme valeur par défaut : 'e+' "
     "ou 'e-' doivent être précédés d'un nombre décimal et suivi d'un nombre entier entre -45 et +38.",
     "You may enter a number in scientific format in the pattern of the default value : 'e+' or 'e-' must "
     "come after a decimal number and be followed by an integer number between -45 and +38."},
    {1083, "contenu annulé par utilisateur", "content canceled by user"},
    {1084, "contenu partiellement annulé par utilisateur", "content partly canceled by user"},
    {1085, "contenu confirmé par utilisateur", "content checked by user"},
    {1086, "l'entrée de zéro provoque la sortie", "enter zero to exit"},
    {1087,
     "Vous disposez de deux options : positionnement manuel des données (1)\r\nou positionnement automatique "
     "(2), veuillez entrer votre choix\r\n(le choix (1) nécessite de connaître le numéro d'ordre du nouveau "
     "point dans l'ensemble des données)",
     "You have two possibilities at your disposal : manual positionning of data (1)\r\nor automatic "
     "positionning (2), please enter your choice\r\n(Choice (1) requires to know the order position of the "
     "new point in the data set)"},
    {1088,
     "Vous disposez de deux options : entrée de dates (date) ou entrée de nombre date (nombre), veuillez "
     "entrer votre choix",
     "You have two possibilities at your dispsal : entering dates (date) or entering  date numbers (number), "
     "please enter your choice"},
    {1089, "Veuillez entrer la date sous le format suivant : jj/mm/aaaa)",
     "Please enter the date in the following format : dd/mm/yyyy)"},
    {1090, "Veuillez entrer la date en nombres de jours depuis le 1/1/1)",
     "Please enter the date in number of days since 1/1/1)"},
    {1091, "insertion de données", "insertion of data"},
    {1092,
     "Le numéro de courbe parmi les données analysées est erroné : veuillez utiliser le module de détection "
     "pour corriger cette incohérence.",
     "The curve number among the data analysed is wrong : please use the detection module to check this "
     "error"},
    {1093,
     "La courbe n'est pas ordonnée de manière croissante en ce qui concerne les abscisses ou contient "
     "plusieurs points ayant la même valeur en abscisse : veuillez utiliser le module de détection pour "
     "corriger cette anomalie",
     "The curve is not in increasing order on the 0x axis (abscissae) or holds several points having the "
     "same value on that axis : please use the detection module to check this anomaly"},
    {1094, "message 1094 du programme", "program message 1094"},
    {1095,
     "Ce fichier a été créé par le module grille mais ne contient pas de données suffisantes, veuillez "
     "utiliser la grille pour le compléter",
     "This file has been created by the grid module but has no data, please use the grid to enter the data"},
    {1096,
     "Certains fichiers existent en double avec les extensions '.bmp' and '.bmc' in ${TEMPDIR}, veuillez "
     "vérifier et éliminer un d'eux",
     "Some files are in double with the extensions '.bmp' and '.bmc' in ${TEMPDIR}, please check and "
     "eliminate one of them"},
    {1097, "Opération terminée avec succès", "Operation successfully achieved"},
    {1098, "calcul approché", "approximatively computed"},
    {1099, "message 1099 du programme", "program message 1099"},
    {1100, "valeur par défaut d'une option non reconnue", "An option default value is not recognized"},
    {1101,
     "Le répertoire : c:\\temp\\309n'est pas trouvé et n'a pu être créé : veuillez le créer manuellement "
     "pour éviter des erreurs du programme",
     "The directory : c:\\temp\\309was not found and could not be created : please create it by yourself in "
     "order to avoid program errors"},
    {1102,
     "Le répertoire systême : ${SYSDIR} ne contient pas le fichier pivrelb.dll, veuillez corriger cette "
     "anomalie (éventuellement en réinstallant le programme) ou décocher l'option 'affichage par bitmap' du "
     "sous menu 'outils/environnement'  ",
     "The file pivrelb.dll was not found in the system directory : ${SYSDIR}, please correct this anomaly "
     "(for example by reinstalling the program) or uncheck the option 'display by bitmap' of the "
     "'tools/environment/miscellaneous' sub menu"},
    {1103,
     "Veuillez choisir l'unité du nombre : jours (1) ou secondes (2), vous pouvez dans ce dernier cas opter "
     "pour le départ au 1.1.1970 à 0:0:0 (3)",
     "Please choose which unit for the number : days (1) or seconds (2), in the last case you can choose the "
     "start time on 1.1.1970 at 0:0:0 (3)"},
    {1104, "Vous pouvez entrer l'heure au format h:m:s ou choisir 0:0:0 en annulant",
     "You can enter time in the format h:m:s or choose 0:0:0 by cancelling"},
    {1105, "Votre nombre est trop grand", "Your number is too big"},
    {1106, "(Vous pouvez insérer +/- sans espaces pour ajouter ou soustraire une valeur)",
     "(You can insert +/- without spaces to the number to add or substract some value)"},
    {1107, "message 1107 du programme", "program message 1107"},
    {1108,
     "Vous devez vous positionner sur la ligne et la colonne où doit être introduite/supprimée la valeur de "
     "pondération",
     "You must select the line and column where the weight value has to be introduced/deleted"},
    {1109, "Entrez la valeur de pondération (valeur positive)", "Enter the weight value (positive value)"},
    {1110, "message 1110 du programme", "program message 1110"},
    {1111,
     "Cette cellule ne peut être modifiée car la mise à jour est actuellement désactivée par l'utilisateur",
     "This cell cannot be edited because update is currently disabled by user"},
    {1112, "Incohérence sur le nombre de pondérations (taille fichier/données courbe) : ",
     "Inconsistency about the number of weight values (file size/curve data) : "},
    {1113, "Nombre de pondérations : ", "Number of weight values : "},
    {1114, "Cette donnée présente une anomalie : non trouvée en fichier",
     "This data is in anomaly : not found in file"},
    {1115, "Erreur interne, veuillez contacter l'éditeur du programme",
     "Internal error, please refer to the program editor"},
    {1116, "fichier pondération", "weight values file"},
    {1117, "abscisse du point : ", "abscissae of point : "},
    {1118, "poids : ", "weight : "},
    {1119, "valeur poids de la fiche :", "weight value of the record :"},
    {1120, "message 1120 du programme", "program message 1120"},
    {1121, "L'entrée sélectionnée n'a actuellement aucune pondération attribuée",
     "The selected data has currently no weight value"},
    {1122, "La donnée en cours dont une pondération est introduite/supprimée correspond à courbe-point :",
     "The current data whose weight value is introduced/deleted matches curve-point :"},
    {1123, "pondération historique, point : ", "historical weight value, point : "},
    {1124, "Voulez-vous entrez les pondérations de chaque point ?",
     "Do you want to enter the weight values for each point ?"},
    {1125,
     "Veuillez noter que dans ce mode les données doivent généralement être entrées de manière "
     "chronologique/croissante",
     "Please note that in this mode data must generally be entered in chronological/increasing order"},
    {1126, "Le fichier sélectionné existe et contient des données : veuillez choisir un autre fichier",
     "The selected file already exists and holds data : please select another file"},
    {1127, "message 1127 du programme", "program message 1127"},
    {1128, "Informations du périphérique indisponibles", "Device information not available"},
    {1129, "message 1129 du programme", "program message 1129"},
    {1130, "message 1130 du programme", "program message 1130"},
    {1131,
     "En cochant cette case les colonnes de la grille restent à la taille définie par l'utilisateur sinon "
     "elles se réajustent selon leur contenu",
     "By checking this box the grid's columns keep their size defined by user and do not resize according to "
     "their content"},
    {1132, "Pour modification le contenu de la grille il faut au préalable cocher cette case",
     "Check this box prior to edit the grid content"},
    {1133,
     "Selectionnez 'poids' ou 'points' avant d'utiliser les boutons 'ajouter' ou 'supprimer' car leur effet "
     "change en conséquence",
     "Select 'weight' or 'points' before using the buttons 'add' or 'delete' as their effect applies "
     "accordingly"},
    {1134,
     "Affiche le nombre d'enregistrement correspondant aux critères numériques fournis par l'utilisateur : "
     "cf zone de texte à droite",
     "Display the number of records matching the numerical criteriae defined by user : see text box on the "
     "right$"},
    {1135,
     "Permet de filtrer le contenu de la grille en fonction des critères de recherche définis par le bouton "
     "'recherche'",
     "Display into the grid the records matching criteriae defined in the 'search' button"},
    {1136, "Permet de restaurer le contenu initial de la grille : l'ensemble complet des enregistrements",
     "Restore the initial content of the grid : the whole set of records"},
    {1137,
     "Un numéro de courbe existant dans les données de pondération est incohérent, veuillez utilisez le "
     "modulé 'détection' ou 'édition' pour corriger cette anomalie",
     "A curve number found in the weight data seems inconsistent, please use the 'detection' or 'edit' "
     "modules to check this error"},
    {1138,
     "Cette case commande la couleur de fond des cadres : une couleur personnalisée peut-être obtenue en "
     "bougeant la souris au dessus de la case",
     "This box has an effect on the backcolor of the frames  : a customized color can be defined by moving "
     "the mouse obove the check-box"},
    {1139, "message 1139 du programme", "program message 1139"},
    {1140,
     "entrée non valide, voulez-vous entrer une autre valeur (sinon une valeur par défaut sera utilisée) ?",
     "invalid entry, do you want to enter another value (otherwise a default value will be used) ?"},
    {1141,
     "Veuillez entrer les numéros des courbes à cumuler, séparés par des virgules sans espaces, selon le "
     "modèle fourni en exemple",
     "Please enter the numbers of the curves to cumulate, with commas without spaces, according to the "
     "sample supplied as example"},
    {1142, "Zelm-Curvano : courbes cumulées", "Zelm-Curvano : cumulated curves"},
    {1143,
     "Vous pouvez préciser si la période couverte est à considérer dans son début (1), sa fin (2) ou son "
     "milieu (3)",
     "You may further define if the covered period is to be considered at its begin (1), its end (2) or its "
     "middle (3)"},
    {1144, "Nouvelle couleur définie pour la courbe : ", "New color defined for the curve : "},
    {1145, "Le fichier exécutable désignant l'application source n'existe pas dans le répertoire indiqué",
     "The executable file of the source program is not found in the selected directory "},
    {1146,
     "Veuillez sélectionner le fichier de données source et vous assurer de sa cohérence avec l'application "
     "source choisie",
     "Please select the source data file and make sure of the consistency with the selected source "
     "application"},
    {1147, "(la valeur par défaut est le nombre actuel de courbes du fichier)",
     "(default value is the present number of curves in the file)"},
    {1148, "Le fichier base de données bmc est vide", "The bmc database file is empty"},
    {1149, "Veuillez entrer le n° de ligne correspondant aux paramêtres à sélectionner",
     "Please enter the line number of the parameters to select"},
    {1150, "Sélection des paramêtres", "Selection of parameters"},
    {1151, "message 1151 du programme", "program message 1151"},
    {1152, "Entrez le point de départ des 1° termes des suites",
     "Please enter the starting point of the interval of the 1° terms of the series"},
    {1153, "Entrez le paramêtre de variation des 1° termes des suites : 1 to 7 (puissances négatives de 10)",
     "Please enter the variation parameter of the 1° terms of the series : 1 to 7 (negativ powers of 10)"},
    {1154,
     "Vous pouvez faire varier le coefficient de la suite (choix 1, par défaut) ou le 1° terme (choix 2)",
     "You may choose to make the series coefficient fluctuate (choice 1, default) or the 1° term of the "
     "series (choice 2)"},
    {1155,
     "Ce module permet de faire apparaître l'effet du 1° terme t1.\r\nChaque valeur de ce 1° terme est "
     "représentée par une courbe.\r\nen abscisse se trouve le terme n et en ordonnée la valeur S(n).",
     "This module shows the effect of the first term 't1'.\r\nEvery value of this first term is shown on a "
     "specific curve.\r\nin abscissae is the term 'n' and in ordinates the value of S(n)."},
    {1156, "Entrez le coefficient 'r' des suites", "Please enter the coefficient 'r' of the series"},
    {1157,
     "Erreur affectant la sélection et l'utilisation des fichiers dans : ${TEMPDIR}. Pour résoudre cette "
     "erreur il est conseillé de redémarrer l'ordinateur",
     "Error concerning selection and use of files in  : ${TEMPDIR}. To resolve this error it is recommended "
     "to restart the computer."},
    {1158,
     "Les options couleurs actuellement définies diffèrent de celles reproduites, confirmez-vous les options "
     "reproduites ?",
     "The colour options currently defined differ from the reproduced ones, do you confirm the reproduced "
     "options ?"},
    {1159,
     "La date de l'enregistrement ${CUROFFSET} est erronée et sera remplacée par 0.${CRLF}Veuillez consulter "
     "les données avant de lancer le tracé.${CRLF}Entrez '*' pour ne plus afficher ce message.",
     "The date of the record ${CUROFFSET} is false and will be replaced by 0.${CRLF}Please check the data "
     "before launching the plotting.${CRLF}Enter '*' to avoid this message from now on."},
    {1160,
     "Une propriété ou méthode d'affichage échoue en raison de la valeur du sélecteur de l'objet inconnue, "
     "voulez-vous continuer néanmoins ?",
     "A display propriety or method fails due to its invalid object selection value, do you want yet to go "
     "on ?"},
    {1161,
     "Un objet inconnu dans cette version a été utilisé : veuillez signaler ce bog à l'adresse affichée dans "
     "la boite de dialogue 'à propos' ",
     "An object invalid in this version has been used : report this bug at the address displayed in the "
     "'About' dialog box"},
    {1162, "Un paramêtre incorrect a été utilisé dans un appel de procédure",
     "An invalid parameter has been used in a function call"},
    {1163, "message 1163 du programme", "program message 1163"},
    {1164,
     "Veuillez noter que le fichier de données n'est mis à jour à chaque courbe que si l'opération est "
     "terminée.",
     "Please note that the data file will be ef_update for each curve only if the operation is completed"},
    {1165,
     "Détermination du mode de calcul de la désaisonnalisation : additif/multiplicatif (courbes "
     "parallèles/non parallèles) ",
     "Determination of the deseasoning calculation pattern : additive/multiplicative (parallel/non parallel "
     "curves) "},
    {1166,
     "La valeur que vous voulez introduire se trouve déjà dans les données : veuillez le cas échéant "
     "utiliser le module d'édition",
     "The value you want to enter is already in the data : please use, if need be, the edition module "},
    {1167,
     "La valeur que vous voulez introduire correspond à l'ajout de points non intercalés : veuillez utiliser "
     "l'option 1 du module 'ajout'",
     "You want to append a new point : please use the option 1 of the 'adding' module"},
    {1168,
     "La procédure de calcul automatique de la position d'insertion a échoué pour une cause inconnue, "
     "veuillez choisir l'option manuelle",
     "The automatic process to find the insert position has failed for unexpected reason, please use the "
     "manual procedure"},
    {1169,
     "Vous pouvez activer la suggestion de valeurs pour les abscisses lors de la saisie des "
     "coordonnées.\r\nDeux possibilités sont offertes : identité de valeur inter courbes (1) ; identité de "
     "valeurs intra courbe (2) ; pas de suggestion (0) ou annulation",
     "You can enable the program to guess the values of abscissae when typing in the coordinates.\r\nTwo "
     "options are available : identity of value inter curves (1) ; identity of value intra curve (2) ; no "
     "guess (0) or cancel"},
    {1170,
     "Ce module permet de supprimer le verrou d'un fichier de données provoquant le message 'fichier déjà "
     "ouvert par X utilisateurs'",
     "This module allow you to delete the lock of a data file which causes the message 'file already opened "
     "by X users'"},
    {1171, "message 1171 du programme", "program message 1171"},
    {1172, "Ce module montre la nature chaotique de la suite de Bernouilli : y(n)=(y(n-1)*2) mod 1",
     "This module demonstrates the chaotic nature of the Bernouilli series : y(n)=(y(n-1)*2) mod 1"},
    {1173, "message 1173 du programme", "program message 1173"},
    {1174, "message 1174 du programme", "program message 1174"},
    {1175, "valeur refusée : le 1° terme doit être au moins égal à 1E-18 et différent de 0.5, 0.25 et 0.125",
     "value refused : the first term must be at least 1E-18 and other than 0.5, 0.25 and 0.125"},
    {1176,
     "Bien que valide votre valeur paraît particulièrement élevée, en effet des données doivent être "
     "ultérieurement entrées pour chaque point, veuillez confirmer !",
     "Your value is correct but seems particularly high, owing to the need to input data for each point, do "
     "you confirm ?"},
    {1177,
     "Vous devez entrer un nombre (+/-2,147 milliard environ), s'il comporte une partie décimale, le nombre "
     "entier le plus approchant est retenu",
     "You must enter a number (+/- 2.147 billions), if it is fractional, the nearest integral number is "
     "kept"},
    {1178, "message 1178 du programme", "program message 1178"},
    {1179, "message 1179 du programme", "program message 1179"},
    {1180,
     "Ceci est un programme de calcul de fonctions à partir de points.\r\nIl calcule les équations des "
     "droites et produit un script et un fichier de données 'xy'\r\nVous pouvez utiliser le script dans un "
     "logiciel de CAO pour dessiner les droites.",
     "This is a program to calculate functions from points.\r\nIt calculates the straight lines equations "
     "and outputs a script and a 'xy' data file\r\nYou can use the script in a CAD software to draw the "
     "lines."},
    {1181, "Entrez le nom du fichier dans la boite de dialogue suivante (l'extension '.xy' sera ajoutée)",
     "Enter the file name in the following dialog box (extension '.xy' will be added)"},
    {1182, "message 1182 du programme", "program message 1182"},
    {1183, "Pour chaque ligne vous devez entrer 2 points ${P1199}",
     "For each line you have to input 2 points ${P1199}"},
    {1184, "le séparateur de points '&' manque dans votre saisie ! ",
     "The points separator '&' is missing in your input ! "},
    {1185, "un  séparateur de coordonnées ': ' manque dans l'un des points ou les deux",
     "A coordinates separator ': ' is missing in one of the points or both"},
    {1186, "ligne entrée : ", "input line : "},
    {1187,
     "Vous pouvez entrer en pourcentage (entre 0 & 100) des points de liaison et leurs numéros de ligne "
     "(sous la forme : x%:c1:c2)${CRLF}(entrez 'O' ou 'N')${F62}",
     "You can input in percentage (between 0 & 100), link points and their line numbers (in the format : "
     "x%:c1:c2)${CRLF}(enter 'Y' or 'N')${F62}"},
    {1188, "Une ligne n'a pas pu être déterminée", "A line could not be resolved"},
    {1189,
     "Veuillez ouvrir le fichier des points de liaison, d'extension 'pct' ou 'txt'. Cliquez sur 'ok'.\r\nCes "
     "données sont entrées uniquement à partir d'un fichier créé au préalable avec un éditeur de texte comme "
     "le bloc-notes.\r\nCe fichier peut comporter des lignes de commentaires commençant par '*' ou des "
     "lignes vides.",
     "Open the link points file, please, of extension 'pct' or 'txt'. Click on 'ok'.\r\nThese data are input "
     "only from a file created beforehand with a text editor as notepad.\r\nThis file can have comments "
     "lines beginning with '*' or empty lines."},
    {1190, "Le nombre maximum de points de liaison est atteint",
     "The maximum number of link points is reached"},
    {1191, "Veuillez ouvrir le fichier de sortie des résultats, d'extension 'qs' ou 'txt'. Cliquez sur 'ok'.",
     "Open the results output file, please, of extension 'qs' or 'txt'. Click on 'ok'."},
    {1192,
     "Veuillez entrer le nombre de droites dont vous voulez résoudre les équations\r\n(entrez '1' dans le "
     "cas de l'analyse d'un fichier source gcode)\r\n(entrez '0' si l'en-tête du fichier contient cette "
     "information)",
     "Input the number of lines whose equations you want to resolve, please\r\n(input '1' in case of parsing "
     "a gcode source file)\r\n(input '0' if the file's header has this information)"},
    {1193, "Le fichier script a été créé et son emplacement est : ",
     "The script file was created and its path is : "},
    {1194,
     "Vous pouvez aussi créer un fichier de données .xy, chaque ligne étant prise pour une courbe ?${F62}",
     "You can also create a data file .xy, each line is taken for a curve ?${F62}"},
    {1195, "Entrez les noms des lignes  : {{(par défaut leur équation)}}",
     "Input the names of the lines  : {{(by default their equation)}}"},
    {1196,
     "Voulez-vous entrer les points à la main ('s') ${P1199} ou choisir le fichier contenant ces données "
     "('l') ? {{(par défaut 'l')}}",
     "Do you want to input the points by hands ('s') ${P1199} or choose the file holding these data  ('l') ? "
     "{{(by default 'l')}}"},
    {1197, "Le fichier des coordonnées n'a pu être validé pour la raison suivante : ",
     "The coordinates file could not be validated for the following reason : "},
    {1198,
     "Vous pourrez réutiliser ces données après les avoir sauvegardées dans un fichier : oui/non {{(par "
     "défaut oui)}}",
     "You will be able to use these data again after saving them in a file : yes/no {{(by default yes)}}"},
    {1199, "(sous la forme : 'x1: y1&x2:y2')", "(in the format : 'x1: y1&x2:y2')"},
    {1200, "Voulez-vous réutiliser un fichier de paramêtres ?${N62}",
     "Do you want to retrieve a parameter file ?${N62}"},
    {1201, "Vous devez sélectionner un service/port/operation", "You must select a service/port/operation"},
    {1202, "Vous devez fournir l'URL d'un fichier 'wsdl' de service web",
     "You must supply the URL of a web service 'wsdl' file"},
    {1203, "Une erreur est survenue en essayant de charger le fichier 'wsdl'",
     "An error occurred when trying to load the 'wsdl' file !"},
    {1204, "message 1204 du programme", "program message 1204"},
    {1205,
     "Veuillez remplacer les champs de la zone de texte par vos propres paramêtres, les valeurs sont à "
     "introduire sans apostrophes ou guillemets avec un signe '=' suivant immédiatement le nom du paramêtre ",
     "Please replace the fields in the textbox 'parameters' by your own parameters"},
    {1206, "Un ou plusieurs champs de paramêtres ne sont pas renseignés, veuillez compléter le formulaire",
     "One or several parameter fields are not set, please complete the form"},
    {1207, "Voulez-vous permettre la mise à jour du fichier de paramêtres",
     "Do you want to enable update of the parameters file ?"},
    {1208,
     "Un fichier 'wsml' normalement requis n'a pu être trouvé : vous risquer une anomalie lors de l'appel de "
     "fonction",
     "The file 'wsml' usually required was not found : an error will probably occur when sending the "
     "request"},
    {1209, "Vous devrez définir l'espace de nom à chaque fois qu'il vous sera demandé",
     "You will have to enter the space name every time it will be asked to you"},
    {1210, "Veuillez fournir votre nom d'utilisateur", "Please enter your user name"},
    {1211, "Veuillez fournir votre mot de passe", "Please enter your password"},
    {1212, "Données d'identification et de requête", "Identification and request data"},
    {1213, "Veuillez entrer le symbole de la valeur boursière", "Please enter the stock's symbol"},
    {1214, "L'accès au service a échoué pour une raison inconnue",
     "Access to the service has failed for an undefined reason"},
    {1215, "Vos paramêtres d'identification n'ont pu être sauvegardés dans : ",
     "Your identification parameters could not be saved in : "},
    {1216,
     "La valeur du cours n'a pas pu être trouvée parmi les balises 'value/valeur', 'last/dernier'; la liste "
     "des balises de l'ensemble de la réponse figure dans la boite de liste : veuillez préciser le champ "
     "valeur dans la zone résultat du formulaire et refaire la requête",
     "The stock value was not found among the tags 'value/valeur', 'last/dernier'; the whole set of tags of "
     "the request answer is listed in the listbox : please insert the value tag in the field result of the "
     "form and send the request again"},
    {1217, "Voulez-vous effectuer d'autres cotations ", "Do you want to get other quotations "},
    {1218,
     "Les données téléchargées appartiennent-elles à une courbe existante (1) ou à une nouvelle courbe (2) "
     "? ",
     "Do the downloaded data belong to an existing curve (1) or to a new one (2) ? "},
    {1219, "Veuillez définir les numéros correspondant aux abscisses et ordonnées, en les séparant par ':'",
     "Please select the numbers matching the abscissae and ordinates, and insert a ':' between the numbers"},
    {1220, "Entrez les numéros correspondant aux abscisses et ordonnées : ex. '-1:0','10:11'",
     "Please type in the numbers matching the abscissae and ordinates : ex. '-1:0','10:11'"},
    {1221, "Le champ sélectioné ne correspond pas à une valeur numérique, voulez-vous recommencer ?",
     "The field selected is not a numeric value, do you want to retry ?"},
    {1222, "Le champ sélectionné ne correspond pas à une date, voulez-vous recommencer ?",
     "The field selected is not a date, do you want to retry ?"},
    {1223, "Veuillez indiquer le format de date de la source de données : ",
     "Please type in the date format of the data source : "},
    {1224, "1=AAAA MM JJ**2=AA MM JJ**3=MM JJ AA**4=MM JJ AAAA**5=JJ MM AA**6=JJ MM AAAA",
     "1=AAAA MM DD**2=AA MM DD**3=MM DD AA**4=MM DD AAAA**5=DD MM AA**6=DD MM AAAA"},
    {1225,
     "Votre nouvelle courbe n'a qu'un seul point : cela constitue une anomalie dans ce programme. "
     "Voulez-vous insérer un autre point manuellement ou laisser le programme simuler un 2° point (mêmes "
     "coordonnées que le 1°) ?",
     "Your new curve has only one point : this is an anomaly in this program. Do you want to insert another "
     "point by yourself or let the program simulate a 2° point (same coordinates than the 1°) ?"},
    {1226,
     "Veuillez indiquer l'adresse IP de votre serveur intranet (longueur limitée à 25 car.){{(par défaut : "
     "localhost)}}",
     "Please type in the IP address of your intranet server (length limited to 25 char.) {{(by default : "
     "localhost)}}"},
    {1227, "Voulez-vous sauvegarder ces paramêtres de service internet ? ",
     "Do you want to save these web service parameters ? "},
    {1228, "Paramêtres d'accès SOAP", "SOAP access parameters"},
    {1229, "Voulez-vous faire une ", "Do you want to make a "},
    {1230, "° requête de service internet ?", "° web service query ? "},
    {1231, "Votre premier paramêtre doit recevoir une valeur, veuillez recommencer",
     "Your first parameter must receive a value"},
    {1232, "Vous paraissez utiliser un séparateur décimal invalide, voulez-vous continuer quand même ?",
     "You seem to use an invalid decimal separator, do you want nonetheless to continue ? "},
    {1233, "Tableau des résultats : libellé, valeur", "Results table : title, value"},
    {1234, "Données de service internet ajoutées au fichier : ", "Web service data added to file : "},
    {1235, "ou appartiennent-elles à diverses courbes existantes (3) ? ",
     "or do they belong to several existing curves (3) or new ones (4) ?"},
    {1236,
     "Veuillez noter que différentes nouvelles courbes et courbes nouvelles et non n'est pas disponible",
     "Please note that several new curves and new and existing curves is not available"},
    {1237, "message 1237 du programme", "program message 1237"},
    {1238, "Sauvegarde des valeurs dans un fichier '.xy'", "Saving values in a '.xy' file :"},
    {1239,
     "Veuillez vérifier que les champs sont séparés par : ", "Please check that fields are separated by : "},
    {1240, "Voulez-vous mettre à jour les paramêtres : ", "Do you want to update the parameters : "},
    {1241, "utilisateur ou symbole de valeur ? ", "user or stock symbole ? "},
    {1242, "emplacement des champs abscisses et ordonnées ou format de date utilisé par le service web ? ",
     "place of the abscissae and ordinates fields or date format used by the web service ? "},
    {1243, "Votre requête n'a pas abouti, voulez-vous recommencer ? ",
     "Your query has not succeeded, do you want to retry ? "},
    {1244, "Cause présumée : ", "Possible cause : "},
    {1245, "utilisateur ou symboles de devises", "user or currency tokens"},
    {1246, "Voulez-vous mettre à jour un fichier de données ?", "Do you want to update a data file ?"},
    {1247, "Mise à jour de données par service web", "Data file update by web service"},
    {1248,
     "Appuyer sur le bouton connect : si la zone de texte devient verte appuyer sur les boutons activés "
     "successivement en bas de page. Sinon il y a un problème de connection ou le service ne fonctionne pas.",
     "Click on the connect command : if the text area goes to green click on the commands at the page bottom "
     "that get successively enabled. Otherwise there is a connection problème or the web service is not "
     "running."},
    {1249,
     "Erreur de connection au service. Il n'est peut-être plus en activité. Veuillez essayer un autre "
     "service.",
     "Error while connecting to the service. It may be no more available. Please try another service."},
    {1250, "le résultat de la requête est dans le presse papier",
     "the result of the request is in the clipboard"},
    {1251,
     "Une erreur non ratrappable a été rencontrée : les services SOAP semblent inutilisables sur cet "
     "ordinateur. Essayer de réinstaller le programme ou d'installer le SOAP Toolkit 3.0 (consultez l'aide).",
     "An unrecoverable error has been met : the SOAP services seem not available on this computer. Try to "
     "reinstall the program or to install the SOAP Toolkit 3.0 (see the help)."},
    {1300,
     "Certaines données du fichier ne sont pas utilisées  : ", "Some data in the file are not used  : "},
    {1301, "Le fichier ne contient pas assez de données : ", "There are not enough data in the file : "},
    {1302,
     "Une ou plusieurs lignes du fichier des données de liaison sont invalides  : dans le cas d'un fichier "
     "avec sections, il peut s'agir d'une incohérence des données (l'information de ligne a priorité mais "
     "invalide l'information de section suivante, ce qui peut conduire à refuser les lignes suivantes sans "
     "information de ligne)",
     "One/several line(s) from the link data file is/are invalid  : in case of a file with sections, it may "
     "be inconsistency in data (line information has priority but invalidates subsequent section "
     "information, this can lead to deny the next lines without line information)"},
    {1303, "La sélection du fichier a échoué. ", "The selection of the file has failed. "},
    {1304, "message 1304 du programme", "program message 1304"},
    {1305,
     " lignes de liaison trouvées.${CRLF}Vous pouvez définir des calques selon des valeurs en pourcentage : "
     "(oui/non)${F62}",
     " link lines found.${CRLF}Youcan define layers based on percentage values : (yes/no)${F62}"},
    {1306,
     "Entrez la relation avec les opérateurs suivants '>,<,=,<=,>=' et les mots clés facultatifs 'and','or'",
     "Enter the relation with these following operators '>,<,=,<=,>=' and the optional keywords 'and','or'"},
    {1307,
     "Impossible d'analyser la relation : un signe d'égalité ou d'inégalité doit être associé à une valeur ",
     "Failed to parse the relation : a equal/inequal sign must be associated with a value "},
    {1308,
     "Séparation en calques de l'ensemble comportant : ", "Separation in layers of the set featuring : "},
    {1309,
     "Le fichier des données provoque une erreur de mémoire insuffisante : il a peut-être été créé avec une "
     "version ultérieure du programme.",
     "The data file sparks an error 'out of memory'  : it might have been written with an upgraded version "
     "of the software."},
    {1310, "Confirmez vous ? (oui/non/abandon)", "Do you confirm ? (yes/no/abandon)"},
    {1311,
     "Des changements dans le fichier données ont été effectuées mais ne peuvent être conservées en raison "
     "d'un problème d'accès : veuillez corriger ce problème puis relancer la sauvegarde",
     "Changes in the data file have been made but cannot be saved due to an access error : please solve this "
     "problem before launching saving again"},
    {1312,
     "Le fichier de données étant non accessible en écriture aucune mesure corrective ne peut être proposée",
     "Write access to the data file being refused no corrective action is available"},
    {1313, "Veuillez entrer les symboles des devises après les zones from et to : ex : from USD to EUR",
     "Please input the currencies' codes after the areas from and to : eg : from USD to EUR"},
    {1314, "Vos devises à convertir ne sont pas reconnues : veuillez entrer les symboles à nouveau",
     "Your currencies to be converted are not recognised : please input the codes again"},
    {1315, "message 1315 du programme", "program message 1315"},
    {1316, "message 1316 du programme", "program message 1316"},
    {1317, "Paramêtre de requête manquant, voulez-vous le ré-introduire ?",
     "Request parameter(s) is/are lacking, do you want to input it/them again ?"},
    {1318, "L'un au moins des codes devise n'est plus valide, veuillez ré-introduire les codes",
     "At least one of the currencies' codes is no more in use, please input the codes again"},
    {1319, "L'un au moins des codes devise est erroné, veuillez ré-introduire les codes",
     "At least one of the currencies' codes is unknown, please input the codes again"},
    {1320,
     "lignes de liaison trouvées.${CRLF}Vous pouvez définir des calques selon des valeurs en pourcentage "
     "(1), ou selon les attributs des lignes (2), (pas de calques =0) : (1/2/0)${F1322}",
     "link lines found.${CRLF}You can define layers in accordance to percentage values (1), or to line "
     "attributes (2), (no layers =0) : (1/2/0)${F1322}"},
    {1321,
     "Les données de liaison contiennent des attributs trop nombreux, ils ne peuvent être pris en compte",
     "There are too many attributes in link data, they cannot be used as layers for the CAD script"},
    {1322, "'0' par défaut", "'0' by default"},
    {1323, "message 1323 du programme", "program message 1323"},
    {1324,
     "Les fichiers installés pour Zelm-Curvano ne sont pas de versions compatibles, veuillez corriger ce "
     "problème",
     "The installed files for Zelm-Curvano are not of compatible updates, please check this problem"},
    {1325, "Installation défectueuse", "Installation issue"},
    {1326,
     "Ce module permet de définir un ensemble de points (courbe) à partir de deux ensembles de points "
     "(courbes) pré-existants. Le fichier doit avoir 2 courbes d'abscisses identiques.",
     "This module can be used to define a set of points (curve) from 2 existing sets of points (curves). The "
     "file must have 2 curves with identical abscissae."},
    {1327, "Le fichier a deux courbes mais ne respecte pas la condition sur les abscisses",
     "This file has 2 curves but the condition on abscissae is not met."},
    {1328, "Le fichier ne respecte pas la condition sur le nombre de courbes",
     "The file does not meet the condition on the number of curves"},
    {1329,
     "Une nouvelle courbe va être ajoutée ayant mêmes abscisses et en ordonnée le résultat de l'opération "
     "sur les ordonnées des 2 premières courbes",
     "A new curve will be added having same abscissae and as  ordonninates the résult of the operation on "
     "the ordinates of the 2 previous curves"},
    {1330, "Le fichier ne respecte pas la condition sur le même nombre de points dans chaque courbe",
     "The curves do not meet the condition on same number of points within the curves"},
    {1331, "entrez 1 pour +, 2 pour -, 3 pour *, 4 pour /, 5 pour ^",
     "enter 1 for +, 2 for -, 3 for *, 4 for /, 5 for ^"},
    {1332, "Le fichier n'était pas verrouillé", "The file was not locked"},
    {1333,
     "Un ou plusieus autres utilisateurs peuvent utiliser ce fichier : les fichiers temporaires sont "
     "conservés dans le répertoire de travail ",
     "One or more other users may be using this file : temporary files are let in the working directory "},
    {1334, "Veuillez donner un nom (20 car. maximum) à la liste des paramêtres,  (par défaut : horodatage)",
     "Please input a name (20 char. maximum) to the list of parameters, (by default : timestamp)"},
    {1335, "message 1335 du programme", "program message 1335"},
    {1336, "Veuillez préciser la version Excel : avant 95 (95-),95,97,2000,2002, après 2002 (2002+)",
     "Would you please input the Excel version : before 95 (95-),95,97,2000,2002, after 2002 (2002+)"},
    {1337, "Precisez svp si la 1° ligne est le nom des colonnes",
     "Is the first row the name of the columns ? "},
    {1338, "Compléments pour Excel", "Further elements for Excel"},
    {1339, "veuillez effectuer des sélections ou fermer svp", "Please select fields or close"},
    {1340, "Evaluation des critères : erreur imprévue", "Evaluation of criteriae : unexpected error"},
    {1341, "Votre imprimante n'accepte pas les bitmaps de taille supérieure à 64Ko",
     "Your printer does not allow bitmaps of size above 64Kb"},
    {1342, "Fichier en cours d'ajouts de données : ", "File currently in process of data insertion : "},
    {1343, "Point ultime (abscisses) : ", "Ultimate point (abscissae) : "},
    {1344, "Accès à l'enregistrement des performances indisponible",
     "Acces to performance recording is unavailable"},
    {1345,
     "Certaines limites supérieures ou inférieures ont été dépassées ; nombre de points concernés en "
     "abscisse et ordonnées respectivement : ",
     "Some maximum or minimum limits have been exceeded ; number of points for abscissae & ordinates "
     "respectively : "},
    {1346, "Avertissement : les termes de la suite risquent de dépasser les limites de calcul (facteur : ",
     "Warning : the terms of the series may exceed the calculation limits (factor : "},
    {1347, "Voulez-vous entrer une autre valeur ?", "Do you want to enter another value ?"},
    {1348,
     "Deux bornes ont déjà été définies; choisissez (1) pour redéfinir la borne inférieure ou (2) pour la "
     "borne supérieure",
     "Two bounds have already be recorded; choose (1) for redefining the lower bound or (2) for the upper "
     "bound"},
    {1349, "Filtrage des courbes", "Curve filtering"},
    {1350,
     "On recherche une relation linéaire entre 2 variables (expliquée : y et explicative :x) telle que "
     "y=ax+b",
     "We are looking for a linear relation between 2 variables (explicated : y and explicative : x) so that  "
     "y=ax+b"},
    {1351, "Valeurs des critères : ", "Values of criteriae : "},
    {1352, "Quantités selon les critères (données double entrées) : ",
     "Quantities according to criteriae (double entries data) : "},
    {1353, "entrez : x + (dim x* y) ou ${CRLF}indices (base 1) x,y sous la forme : 'x-y'",
     "enter : x + (dim x* y) or ${CRLF}indexes (base 1) x,y in this pattern : 'x-y'"},
    {1354,
     "Vos sélections de filtrage conduisent à éliminer quasi complètement les données à tracer. Voulez-vous "
     "refaire la sélection ?",
     "After your filtering selections there is quasi no data to plot any more. Do you want to make anothe "
     "selection ?"},
    {1355, "Le fichier bmp/bmc n'a pas pu être converti en fichier bmc/bmp",
     "The bmp/bmc file could not be translated into bmc/bmp file"},
    {1356, "Un seul 'and/or' est accepté dans la ligne de condition",
     "Only one 'and/or' is accepted in the condition line"},
    {1357, "Procédure d'annulation", "Cancellation process"},
    {1358,
     "Paramêtres du programme de soufflets : focale, coefficient d'extension, largeurs et hauteur des corps, "
     "nombre de plis",
     "Parameters of the bellows program : focal length, extension coefficient, widths and height of the "
     "bodies, number of folds"},
    {1359, "Focale :", "Focal length :"},
    {1360, "Coefficient d'extension :", "Extension coefficient :"},
    {1361, "Nombre de plis (sommets):", "Number of folds (summits):"},
    {1362, "Largeur du corps avant :", "Width of front body :"},
    {1363, "Largeur du corps arrière :", "Width of rear body :"},
    {1364, "Hauteur du corps arrière :", "Height of rear body :"},
    {1365, "Espacement entre côtés", "Inter-sides spacing"},
    {1366, "Largeur entre armatures", "Inter-ribs width"},
    {1367, "message 1367 du programme", "program message 1367"},
    {1368, "Veuillez indiquer les courbes dont les données seront les opérandes : ",
     "Which curves will have their data used as operands : "},
    {1369, "sous la forme : ", "according to this format : "},
    {1370, "message 1370 du programme", "program message 1370"},
    {1371, "pas d'autres retraitement (0), sur la même courbe (1), sur une nouvelle courbe (2)",
     "no other processing (0), on the same curve (1), on another curve (2)"},
    {1372, "Voulez-vous créer une nouvelle courbe (1) ou retraiter la deuxième courbe (2) ?",
     "Do you want to create a new curve (1) or apply the processing on the second curve(2) ?"},
    {1373, "l'opération : opérande1 operateur opérande2 sera effectuée",
     "the operation :  operande1 operator operande2 will be applied"},
    {1374, "Quelle courbe sera remplacée avec les nouvelles valeurs ordonnées ?",
     "Which curve will be replaced with the new ordinates values ?"},
    {1375, "erreur dans les propriétés d'impression, voulez-vous continer ?",
     "an error in the printing properties has occured, do you want to proceed ?"},
    {1376, "Le fichier semble être au format gcode et peut être analysé comme tel, oui/non ? ",
     "The file seems to have a gcode format and can be parsed as such, yes/no ? "},
    {1377, "Aucune donnée utile n'a été trouvée.", "No useful data have been found."},
    {1378, "rapport d'échelle pour option logarithme : (1 =1000; 2 =500; 3 =250; 4=100; 5=50)",
     "scale ratio for the logarithm option : (1 =1000; 2 =500; 3 =250; 4=100; 5=50)"},
    {1379, "Environnement : rapport échelle logarithme", "Environment : logarithm scale ratio"},
    {1380, "Quel est la langue à utiliser : Français (f), Anglais (a), Américain (u) ?",
     "What is the locale country : France (f), England (a), USA (u) ?"},
    {1381, "Environnement : language", "Environment : language"},
    {1382, "Opération annulée par l'utilisateur", "Operation canceled by user"},
    {1383,
     "Les numéros de courbe et de point du fichier de données mis à jour sont apparemment faux : veuillez "
     "lancer le module de détection pour y remédier.",
     "The curve and point numbers in the updated data file are apparently false : please run the detection "
     "module to remedy to that."},
    {1384,
     "Certaines valeurs ne sont pas valides en raison d'un temps trop long écoulé pendant la liaison des "
     "données",
     "Some values are not valid due to too long time ellapsed while linking the data"},
    {1385, "impossible d'initialiser la liaison DDE", "impossible to initialize the DDE link"},
    {1386,
     "Erreur de connection. L'application source est peut-être fermée. Voulez-vous lancer l'ouverture de "
     "l'application source ?",
     "Connection error. The source application may be closed. Do you want the program to launch the source "
     "application ?"},
    {1387,
     "fin du listage des paramêtres fichiers.\r\nUn fichier texte listant les fichiers a été créé/mis à jour "
     "dans le répertoire listé.",
     "end of listing upon the files parameters.\r\nA text file listing all the files was created/updated in "
     "the listed directory."},
    {1388, "listage de : ", "listing of : "},
    {1389,
     "Veuillez sélectionner le répertoire cible.\r\nVous devez éventuellement sélectionner un fichier du "
     "répertoire, tous les fichiers 'xy' dans le répertoire seront traités (non-récursivement).",
     "Please select the target directory.\r\nYou must possibly select a file in this directory, all 'xy' "
     "files in the directory will be not recursively listed."},
    {1390, "liste des valeurs x,y selon les critères", "listing of x,y values according to criteriae"},
    {1391, "message 1391 du programme", "program message 1391"},
    {1392, "listage des coordonnées", "listing of coordinates"},
    {1393, "Sélection répertoire", "Folder selection"},
    {1394,
     "Erreur dans${CRLF}la définition des paramêtres de l'impression ou${CRLF}fichier d'impression ou "
     "imprimante non accessible ou${CRLF}appels de méthode graphiques",
     "Error in${CRLF}defining printing settings or${CRLF}printing to file or printer not accessible "
     "or${CRLF}call to graphical methods"},
    {1395, "Répertoire des Données Personnelles : ", "Personal Data Folder : "},
    {1396, "message 1396 du programme", "program message 1396"},
    {1400, "Vous pouvez ajouter un bord en entrant une largeur (par défaut 0 = pas de bord)",
     "You may add an edge by input of a width (by default 0 = no edges)"},
    {1401, "Le nombre de courbes paraît impair : veuillez vérifier le fichier xy.",
     "The number of curves seems odd : please check the xy file."},
    {1402,
     "Des courbes principales sont trouvées en mauvaise position : elles doivent toujours être en premier ou "
     "être identifiées par des tags (voir l'aide intégrée).${CRLF}Veuillez vérifier qu'il n'y a pas des "
     "coordonnées de points identiques différent de plus de : ${TOLERANCE}",
     "Some main curves are found in wrong position : they must be before all secondary curves or be "
     "identified by tags (see integrated help).${CRLF}Please check that there are no identical points with "
     "coordinates differing by more than : ${TOLERANCE}"},
    {1403, "Limite de précision (cette valeur devrait être très faible) : ",
     "Precision limit (this value should be very samll) : "},
    {1404, "largeur empattement sur x", "width half extra width on x : "},
    {1405, "largeur empattement sur y", "width half extra width on y : "},
    {1406, "longueur centre section top/bottom", "length center section top/bottom : "},
    {1407, "longueur centre section side L/R", "length center section side L/R : "},
    {1408, "longueur uniforme des bords", "uniform corner length : "},
    {1409, "Fin du programme de calcul des soufflets", "End of program for calculating bellows"},
    {1410, "angle alpha (radians) side L/R", "alpha angle (radians) side L/R"},
    {1411, "angle alpha (radians) top/bottom", "alpha angle (radians) top/bottom"},
    {1412, "message 1412 du programme", "program message 1412"},
    {1413, "Le fichier des coordonnées textuelles a été créé ici : ",
     "The coordinates text file has been created and its path is : "},
    {1414,
     "Veuillez utiliser le programme 'points->equation cas général' pour obtenir le fichier script qcad et "
     "le fichier xy. Cliquez sur 'ok'.",
     "Please use the program 'points->equation general case' to get the qcad script and the xy file. Click "
     "on  'ok'"},
    {1415,
     "Veuillez ouvrir le fichier de sortie des coordonnées textuelles, d'extension 'txt'. Cliquez sur 'ok'",
     "Open the coordinates output file, please, of extension 'txt'. Click on 'ok'."},
    {1416, "DONNEES DU SOUFFLET : ", "BELLOWS' FIGURES : "},
    {1417, "DETAIL DES LIGNES : ", "LINES' DETAILS : "},
    {1418, "longueur de ligne moins longeur uniforme des bords : ", "length of line minus corner length : "},
    {1419, "message 1419 du programme", "program message 1419"},
    {1420, "coordonnées des points de la ligne : ", "coordinates of points in line : "},
    {1421,
     "longueur de ligne vs largeur de cadre AV/AR : ", "length of line vs width of front/rear frame : "},
    {1422, "Longueur de section au centre haut/bas", "Section length at center top/bottom"},
    {1423, "Longueur de section au centre gauche/droite", "Section length at center  left/right"},
    {1424, "longueur supplémentaire de la section haut/bas", "extra length on top/botton section"},
    {1425, "longueur supplémentaire de la section gauche/droite", "extra length on left/right section"},
    {1426, "écart dans les longueurs d'angle : ", "discrepency in corner lengths : "},
    {1427, "Cadre 1 : niveau objectif", "Frame 1 : lens level"},
    {1428, "Cadre 2 : longueur totale", "Frame 2 : total length"},
    {1429, "à la position de cadre : ", "at frame position : "},
    {1430, "sur la longueur totale : ", "upon total length : "},
    {1431,
     "Ecart dans le nombre de lignes des calques : ", "Discrepency in the number of lines in layers : "},
    {1432, "Limites selon les unités : mm=20 ; cm=2 ; inch/pouce=1",
     "Limits according to units : mm=20 ; cm=2 ; inch/pouce=1"},
    {1433,
     "Le modèle de forme ne correspond pas au modèle de liaison : choisissez un autre fichier de liaison",
     "The form model is not a match with the link model : choose another link file"},
    {1434, "Le fichier ne semble pas être du type pct attendu.",
     "It seems that the file is not of expected pct type."},
    {1435, "Le fichier ne semble pas être du type lignes attendu.",
     "It seems that the file is not of expected lines type."},
    {1436, "message 1436 du programme", "program message 1436"},
    {1437, "message 1437 du programme", "program message 1437"},
    {1438,
     "Nota : En mode cut-off les deux premières valeurs sont nulles, en mode shaped la deuxième valeur est "
     "nulle, les deux autres non nulles et égales.",
     "Nota : in cut-off modus the first two values are null, in shaped modus the second value is null, the "
     "two others are not null and identical."},
    {1439, "message 1439 du programme", "program message 1439"},
    {1440, "Erreur dans l'en-tête du fichier pct", "Error in pct file header"},
    {1441, "Erreur dans l'en-tête de fichier lignes", "Error in lines file header"},
    {1442, " : des valeurs par défaut peuvent être essayées, sinon l'analyse s'arrêtera.",
     " : default values can be tried or parsing will stop."},
    {1443, "message 1443 du programme", "program message 1443"},
    {1444, "Cette opération va réinitialiser certains répertoires de travail",
     "This operation wil reset some of the stored working directories"},
    {1445, "le suffixe _v3 est ajouté, le nom du fichier est modifié automatiquement ",
     "_v3 is added as suffix the file name is modified automatically "},
    {1446, "Un fichier xy du nom choisi existe déjà, veuillez indiquer un autre répertoire cible",
     "A xy file with the wanted name already exists, please give in another target directory."},
    {1447,
     "Le numéro de courbe dépasse le nombre de courbes ; vous pouvez revoir la feuille de données et annuler "
     "l'opération, sinon le nombre maximum sera pris comme numéro de courbe. Dans tous les cas le fichier xy "
     "peut être mis en cohérence avec les commandes du menu mise à jour.",
     "The curve number is above the number of curves ; you may review the data sheet and cancel the "
     "operation or else the maximum number will be used as curve number. In any case the xy file can be made "
     "consistent with the commands of the update menu."},
    {1448,
     "Le numéro de point dépasse le nombre de points de la courbe ; vous pouvez revoir la feuille de données "
     "et annuler, ou bien lancer ensuite le module de détection pour vérifier les numéros de point du "
     "fichier xy",
     "The point number is above the number of points for the curve ; you may review the data sheet and "
     "cancel or else launch the detection module afterward to check the point numbers in the xy file"},
    {1449, "Erreur pour établir la liaison, fermez la source et/ou le programme appelant et réessayer.",
     "Error while setting the DDE linking, close the  source App and/or the calling programm and try again."},
    {1450, "Erreur imprimante : choisissez une autre imprimante par défaut",
     "Printer error : select another default printer"},
    {1451, "Les données statistiques sont résumées dans le fichier : ",
     "The statistical data are summoned in the file : "},
    {1452, "message 1452 du programme", "program message 1452"},
    {1453, " degré de liberté", " liberty degrees"},
    {1454, "message 1454 du programme", "program message 1454"},
    {1455, "Entrez la valeur de la table de Fisher pour 95% et ",
     "Input the value of the Fisher table for 95 % and "},
    {1456, " au dénominateur et 1 au numérateur", " at denominator and 1 at numerator"},
    {1457, "Veuillez entrer les valeurs de la table Fisher à 95% suivantes : ",
     "Input the following values of the Fisher table at 95% : "},
    {1458, "Numérateur : ", "Numerator : "},
    {1459, "Dénominateur : ", "Denominator : "},
    {1460,
     "Entrez S pour Student, K pour ki2, F pour Fisher suivi du ou des degrés de liberté entre parenthèses",
     "Input S for Student, K for kie2, F for fisher followed by the liberty degree(s) between brakets"},
    {1461,
     "Exemple F(6,30) pour Fisher 95% 6 dl au numérateur et 30 dl au dénominateur, S(6) pour Student 95% 6 "
     "dl, K(5) pour Ki2 95% 5 dl.",
     "Example F(6,30) for Fisher 95% 6 ld at numerator and 30 ld at denominator, S(6) for Student 95% 6 ld, "
     "K(5) for Kie2 95% 5 ld."},
    {1462, "Table statistique non reconnue", "Statistic table not recognised"},
    {1463,
     "Degrés de liberté non trouvés (ils doivent être entre parenthèses et séparés pour Fisher par une "
     "virgule sans espace)",
     "Liberty degrees not found (they must be between brackets and separated for Fisher by a comma without "
     "spaces)"},
    {1464, "Valeur trouvée pour la demande suivante ", "Value found for the following request "},
    {1465, "Voulez-vous rechercher une autre valeur ?", "Do you want to search for another value ?"},
    {1466, "Accès en écriture impossible pour le fichier numéro : ",
     "Write access impossible for the file number : "},
    {1467, "Voulez-vous réessayer ?", "Do you want to retry ?"},
    {1468, " est-elle suffisante ?", " is it big enough ?"},
    {1469, " sont-elles suffisantes ?", " are they big enough ?"},
    {1470,
     "La ventilation par classe est aussi visible dans : ", "The class repartition is also visible in : "},
    {1471, "Erreur : toutes les classes sont vides", "Error : all classes are empty"},
    {1472, "L'application serveur identifiée par le fichier de données est la suivante :",
     "The server application ientified by the data file is as follows :"},
    {1473, "Application serveur DDE", "DDE  server Application"},
    {1474,
     "L'option de forme d'armature est absente : le type 'cut-off' est retenu.\r\nVeuillez noter qu'en mode "
     "'overlap' il n'y a pas d'armatures.",
     "The form option of the ribs is undefined : the option 'cut-off' is taken.\r\nPlease note that there "
     "are no ribs' in 'overlap' modus"},
    {1475, "message 1475 du programme", "program message 1475"},
    {1476,
     "Le contenu du répertoire de l'application dans : ${ALLUSERSPROFILE}${CRLF}doit être recoopié dans "
     "votre répertoire utilisateur : ${APPDATA}",
     "The content of the application directory in : ${ALLUSERSPROFILE}${CRLF}must be copied in your local "
     "application data : ${APPDATA}"},
    {1477,
     "Certains fichiers utilisateur manquent veuillez utiliser la commande menu prévue pour corriger cette "
     "situation (menu outil>environnement>restaurer données personnelles) ",
     "Some user files are lacking, please use the command that make up for this (tool "
     "menu>environment>personal data restoring"},
    {1478, "Certains fichiers manquent vous devriez refaire l'installation du programme.",
     "Some files are lacking, you should reinstall the program"},
    {1479, " fichiers ont été restaurés", " files were restored"},
    {1480, "fichiers utilisateurs standards non disponibles", "standart user files are not available"},
    {1481, "fichiers de demonstration non disponibles", "demonstation files are not available"},
    {1482, "tables statistiques non disponibles", "statistic tables are not available"},
    {1483, "message 1483 du programme", "program message 1483"},
    {1484, "Un dépassement de capacité s'est produit : une valeur entrée est incorrecte",
     "An overflow has occured : a user input is incorrect"},
    {1501, "Une condition d'erreur a été rencontrée : 1501", "an error condition was met : 1501"},
    {1502, "Une condition d'erreur a été rencontrée : 1502", "an error condition was met : 1502"},
};

// Follows the table by itself when a row is added or removed, and has to be computed here, where
// the array's full size is known. It counts rows and is no upper limit for message numbers:
// because of the gaps it is smaller than the highest number, 1502. Valid row positions run from 0
// to this value less one.
const int msgtextcount = sizeof(msgtexts) / sizeof(msgtexts[0]);

} // namespace core::detail
