#pragma once
// The statistics commands' typed input as a person answers it, and the
// figures their result windows show, for the rows that drive them. The acts
// are any aggregate of (French text, English text, kind, answer, English
// answer) with kinds Type and Click, as the rows' own act types are.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace acc {

// A text the acts can point at for as long as the test program runs.
const char* keep(const QString& text);

// The figures a window showed, by the label before each, against the
// expected values, to within `tolerance` (half the last printed digit; a
// hair more takes a half rounded away from zero); the window is the first seen
// whose texts hold `window`.
void expectFigures(const QStringList& seen, const QString& window,
                   const std::vector<std::pair<QString, double>>& figures, double tolerance);

// The typed couples of the linear regression: the count, then x and y of
// each couple, asked one by one.
template <class Act>
std::vector<Act> typedcouples(const std::vector<std::pair<const char*, const char*>>& xy) {
    std::vector<Act> out{
        Act{"Nombre de valeurs", "Number of values", Act::Type, keep(QString::number(xy.size())), nullptr}};
    for (size_t i = 0; i < xy.size(); ++i)
        for (int v = 1; v <= 2; ++v)
            out.push_back(Act{keep(QStringLiteral("indice de la valeur %1 variable %2").arg(i + 1).arg(v)),
                              keep(QStringLiteral("value index %1 variable %2").arg(i + 1).arg(v)), Act::Type,
                              v == 1 ? xy[i].first : xy[i].second, nullptr});
    return out;
}

// The typed classes of the regression on classes: the count of classes and
// of values per class, then each class's x and its y values.
template <class Act>
std::vector<Act> typedclasses(const std::vector<std::pair<const char*, std::vector<const char*>>>& classes) {
    std::vector<Act> out{Act{"combien de classes", "How many data classes", Act::Type,
                             keep(QString::number(classes.size())), nullptr},
                         Act{"combien de valeurs par classe", "How many data in each class", Act::Type,
                             keep(QString::number(classes.front().second.size())), nullptr}};
    for (size_t i = 0; i < classes.size(); ++i) {
        const char* x = keep(QStringLiteral("value index %1 variable x").arg(i + 1));
        out.push_back(Act{x, x, Act::Type, classes[i].first, nullptr});
        for (size_t j = 0; j < classes[i].second.size(); ++j) {
            const char* y = keep(QStringLiteral("value index %1 %2 variable y").arg(i + 1).arg(j + 1));
            out.push_back(Act{y, y, Act::Type, classes[i].second[j], nullptr});
        }
    }
    return out;
}

// The typed series of the deseasonalisation: the count, the years it makes
// confirmed, then each value.
template <class Act> std::vector<Act> typedseries(const std::vector<const char*>& values) {
    std::vector<Act> out{Act{"nombre de données disponibles", "number of data available", Act::Type,
                             keep(QString::number(values.size())), nullptr},
                         Act{"données couvrant", "data covering", Act::Click, "oui", "yes"}};
    for (size_t k = 0; k < values.size(); ++k) {
        const QString n = QStringLiteral("%1sur/on%2").arg(k + 1).arg(values.size());
        out.push_back(Act{keep(QStringLiteral("entrez la valeur numéro ") + n),
                          keep(QStringLiteral("enter the value number ") + n), Act::Type, values[k],
                          nullptr});
    }
    return out;
}

} // namespace acc
