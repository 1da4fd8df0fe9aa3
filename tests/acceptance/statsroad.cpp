/*
 * Keeps UTF-8 copies of texts for acts that hold bare pointers, and finds figures in collected
 * texts by searching for a label followed by a number.
 */
#include "tests/acceptance/statsroad.h"

#include <QByteArray>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <list>

namespace acc {

const char* keep(const QString& text) {
    static std::list<QByteArray> kept;
    // A list never moves its elements as it grows, so pointers handed out earlier stay valid.
    kept.push_back(text.toUtf8());
    return kept.back().constData();
}

void expectFigures(const QStringList& seen, const QString& window,
                   const std::vector<std::pair<QString, double>>& figures, double tolerance) {
    QString shown;
    for (qsizetype at = 0; at < seen.size(); ++at)
        if (seen[at].contains(window, Qt::CaseInsensitive)) {
            // Joining up to 60 entries lets a label and its figure come from separate texts.
            shown = seen.mid(at, 60).join(QLatin1Char(' ')).simplified();
            break;
        }
    ASSERT_FALSE(shown.isEmpty()) << "no window showed " << window.toStdString();
    for (const auto& [label, want] : figures) {
        const QRegularExpression re(QRegularExpression::escape(label) +
                                    QStringLiteral("\\s*(-?[0-9]+(?:[.,][0-9]+)?)"));
        const QRegularExpressionMatch m = re.match(shown);
        ASSERT_TRUE(m.hasMatch()) << label.toStdString() << " not in: " << shown.toStdString();
        const double got = m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        EXPECT_NEAR(got, want, tolerance) << label.toStdString() << " in: " << shown.toStdString();
    }
}

} // namespace acc
