/*
 * Writes the results of a finished run as French text, line by line, to work file 10. Apart from
 * two sums of centred values and the degrees of freedom, the figures are printed as they stand:
 * most come from state(), while the class depths and means and the Fisher values come from its
 * detail record. fisherinput fills that record, so the computations, the tests and the Fisher
 * input have to come before this report. Section H closes with verdicts that set the three F
 * statistics against their Fisher values.
 */
#include "zelmcurvano/regclass/detail.h"
#include "zelmcurvano/regclass/words.h"

#include "runtime/vbstr.h"
#include "zelmcurvano/core/MESSAGIZ.h"
#include "zelmcurvano/core/workfiles.h"
#include "zelmcurvano/regclass/state.h"

#include <cmath>

namespace regclass {

namespace {

void put(const QString& t) {
    core::traceprint(10, t);
}
// Labels are UTF-8 literals with accents and signs such as x², so they are decoded explicitly.
void put(const char* label, const QString& v) {
    put(QString::fromUtf8(label) + v);
}
// NaN marks a value this run could not form; it is printed as "n/a" instead of a number.
QString d(double v) {
    return std::isfinite(v) ? rt::CStr(v) : QStringLiteral("n/a");
}
// Fisher values are floats and are formatted as such: 3.84f widened to double would be about
// 3.8399999.
QString sg(float v) {
    return rt::CStrSingle(v);
}
QString n(int64_t v) {
    return QString::number(v);
}
void section(const char* title) {
    const QString sep(33, QLatin1Char('*'));
    put(sep);
    put(QString::fromUtf8(title));
    put(sep);
}

// A verdict of a statistic against its Fisher value; none when either is
// missing from this run.
void verdict(double stat, float fisher, bool greater, const char* positive, const char* negative) {
    // A Fisher value of 0 means it was not settled, and comparing with it would make almost any F
    // look significant. The positive label is reused with its "test positif" changed to "test non
    // effectué", and the statistic is still printed.
    if (!std::isfinite(stat) || fisher == 0) {
        put(QString::fromUtf8(positive).replace(QStringLiteral("test positif"),
                                                QStringLiteral("test non effectué")) +
            d(stat));
        return;
    }
    // The statistic is narrowed to the precision of the Fisher value before comparing. Both
    // comparisons are strict, so equality gives the negative text: with 3.84 as the bound, 5.2 is
    // positive when greater is set and negative when it is not.
    const float v = static_cast<float>(stat);
    const bool pos = greater ? v > fisher : v < fisher;
    put((pos ? positive : negative), d(stat));
}

} // namespace

void regclassdetail(int32_t count) {
    const State& s = state();
    const ClassDetail& r = s.detail;
    // Sums of the deviations from the raw means over all values.
    double sumxc = 0, sumyc = 0;
    // An empty run has means of 0 instead of a division by zero. The centred sums should come out
    // near 0, as for x 1, 2, 3 with mean 2, where -1 + 0 + 1 = 0; what is printed is the rounding
    // left over.
    const double xbar = s.nbval ? s.rawsumx / s.nbval : 0, ybar = s.nbval ? s.rawsumy / s.nbval : 0;
    // Classes start at 1, entry 0 being unused. The length of y bounds the inner loop, so x must
    // hold at least as many values.
    for (size_t i = 1; i < s.classval.size(); ++i)
        for (size_t j = 0; j < s.classval[i].y.size(); ++j)
            sumxc += s.classval[i].x[j] - xbar, sumyc += s.classval[i].y[j] - ybar;

    section("A-REGROUPEMENT DES VALEURS PAR CLASSES : ");
    put("nombre valeurs : ", n(r.nbval));
    // A class number past the end of the list reads as 0, so a count larger than the recorded
    // classes prints zeros instead of reading outside the vector.
    const auto at = [](const auto& v, int32_t i) { return i < int32_t(v.size()) ? v[i] : 0; };
    for (int32_t i = 1; i <= count; ++i) put("profondeur classes :  ", n(i) + " : " + n(at(r.depth, i)));
    for (int32_t i = 1; i <= count; ++i) put("moyenne des y par classe : ", n(i) + " : " + d(at(r.ymean, i)));
    put("nombre de classes : ", n(r.classnb));
    put("nombre de classes non vides : ", n(r.nbclassne));

    section("B-VALEURS BRUTES : ");
    put("somme des valeurs x brutes : ", d(s.rawsumx));
    put("somme des valeurs y brutes : ", d(s.rawsumy));
    put("somme des valeurs x centrées  : ", d(sumxc));
    put("somme des valeurs y centrées  : ", d(sumyc));
    put("somme des produits des valeurs x,y centrées  : ", d(s.rawsxy));
    put("somme des valeurs x² centrées  : ", d(s.rawsxx));
    put("somme des valeurs y² centrées  : ", d(s.rawdy2));
    put("covariance x,y  : ", d(s.covxy));
    put("variance des valeurs x : ", d(s.varx));
    put("variance des valeurs y : ", d(s.vary));

    section("C-VALEURS AGREGEES PAR CLASSES : ");
    put("somme des moyennes des x des classes : ", d(s.sumx));
    put("somme des x centrés des classes : ", d(s.sumdx));
    put("somme des moyennes y des classes : ", d(s.sumy));
    put("somme des y centrés des classes : ", d(s.sumdy));
    put("somme des produits x, y centrés des classes : ", d(s.sumdxdy));
    put("somme des produits x, y des classes : ", d(s.sumxy));
    put("somme des valeurs x² des classes : ", d(s.sumx2));
    put("somme des valeurs y² des classes : ", d(s.sumy2));

    section("D-VARIANCE UNI-DIMENSIONNELLE ANALYSE INTER/INTRA CLASSES : ");
    // The analysis between and within the classes that the heading names
    // (the line on the class points has its own sums in E); its sums of the
    // line on the class points here would be section E's under other names.
    put("somme des carrés expliqués par moyennes conditionnelles  : ", d(s.sce));
    put("somme des carrés totaux  : ", d(s.sct));
    put("somme des carrés résiduels intra-classes : ", d(s.scr));

    section("E-VARIANCE  : ANALYSE PAR LA REGRESSION LINEAIRE SUR MOYENNES DES CLASSES : ");
    put("somme des carrés expliqués par regression linéaire (scem) : ", d(s.scem));
    put("somme des carrés résiduels (scrm) : ", d(s.scrm));
    put("somme des carrés totaux (sctm) : ", d(s.sctm));

    section("F-VARIANCE  : ANALYSE PAR LA REGRESSION LINEAIRE NON AGREGEE : ");
    put("somme des carrés expliqués par regression linéaire (sceb) : ", d(s.sceb));
    put("somme des carrés totaux (sctb) : ", d(s.sctb));

    section("G-VARIANCE  : ANALYSE PAR REGRESSION LINEAIRE & MOYENNES CONDITIONNELLES : ");
    // S1 and S2 share out the between-class sum sce of section D. When the classes are all of one
    // size, S1 is that size times scem of section E.
    put("Valeur S1 (reg. lin. inter-classes) : ", d(s.s1));
    put("Valeur S2 (reg. lin. par classes) : ", d(s.s2));
    put("Valeur S3 (variance intra-classes) : ", d(s.s3));
    put("Valeur S4 (variance totale) : ", d(s.s4));

    section("H-SIGNIFICATION DE LA REGRESSION LINEAIRE : ");
    put("coefficient directeur de la droite de régression selon valeurs brutes : ", d(s.rawa));
    put("constante de la droite de régression selon valeurs brutes : ", d(s.rawb));
    put("coefficient directeur de la droite de régression selon valeurs par classes : ", d(s.classa));
    put("constante de la droite de régression selon valeurs par classes : ", d(s.classb));
    // Both come to n - 2, since fisherinput sets dfinter to k - 2 and dfintra to n - k for k
    // non-empty classes: 60 values in 3 classes give 58 and 1 + 57 = 58. The sums are done in 64
    // bits so that they cannot overflow.
    const int64_t raw = int64_t{r.nbval} - 2, tot = int64_t{r.dfinter} + r.dfintra;
    // An empty value makes this a heading line; the degrees of freedom and the Fisher value follow
    // on the next one, where 0 stands for a value not settled.
    put("Valeur table de Fisher à 95% pour évaluer signif. reg lin. pour valeurs brutes : ", QString());
    put(msg(1453) + " : " + n(raw) + msg(1456) + " F(" + n(r.dfnum) + "," + n(raw) + ") : " + sg(r.ffraw));
    put("Valeur table de Fisher à 95% pour évaluer signif. reg lin. par classes : ", QString());
    put(msg(1453) + " : " + n(tot) + msg(1456) + " F(" + n(r.dfnum) + "," + n(tot) + ") : " + sg(r.ffclass));
    put("Valeur table de Fisher à 95% pour évaluer linéarité : ", QString());
    put(msg(1453) + " : " + n(r.dfinter) + " , " + msg(1459) + " : " + n(r.dfintra) + " F(" + n(r.dfinter) +
        "," + n(r.dfintra) + ") : " + sg(r.fflin));
    put("Dans les résultats ci-dessous rapport mesure décomposition en classes.", QString());
    put("Dans les résultats ci-dessous coefficient mesure la regression linéaire.", QString());
    put("Le mode de calcul entre parenthèses indique seulement le rapport des valeurs concernées.",
        QString());
    // For the two tests of significance, a large F speaks for the line, so the statistic must
    // exceed its Fisher value.
    verdict(s.fclass, r.ffclass, true, "test positif de signification regression linéaire (en classes) : ",
            "test négatif de signification regression linéaire (en classes) : ");
    verdict(s.fraw, r.ffraw, true, "test positif de signification regression linéaire (en brut) : ",
            "test négatif de signification regression linéaire (en brut) : ");
    // Linearity is judged the other way round: F2 measures how far the class means stray from the
    // line, so a value below the Fisher value is the positive result.
    verdict(s.f2class, r.fflin, false, "test positif de linéarité de la relation (en classes) : ",
            "test négatif de linéarité de la relation (en classes) : ");
}

} // namespace regclass
