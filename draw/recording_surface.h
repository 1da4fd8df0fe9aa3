#pragma once
// A surface that draws nothing and writes one transcript line per call, so
// that tests compare drawings with golden transcripts:
//   line 1440,2880 2880,2880 pen=1
// Pen, brush and font lines appear only when they change. Numbers are twips,
// rounded to two decimals; colours are #rrggbb. Text is measured with a fixed
// model (a character is half the font size wide, a line 1.2 times it high), so
// that transcripts do not depend on the fonts installed.
#include "draw/surface.h"

#include <QStringList>

namespace draw {

class RecordingSurface : public Surface {
  public:
    explicit RecordingSurface(QSizeF sizeTwips = QSizeF(1024 * 15, 768 * 15), const Metrics& m = Metrics());

    const QStringList& lines() const { return lines_; }
    QString transcript() const; // the lines, each ended by a line feed
    void reset() { lines_.clear(); }

    Capabilities capabilities() const override { return {}; }
    Metrics metrics() const override { return metrics_; }
    QSizeF sizeTwips() const override { return size_; }
    void setSize(QSizeF s) { size_ = s; }

    void setPen(const Pen& pen) override;
    void setBrush(const Brush& brush) override;
    void setFont(const Font& font) override;
    void clear(Colour back) override;
    void line(QPointF a, QPointF b) override;
    void box(QRectF r, bool filled) override;
    void ellipse(QPointF centre, double rx, double ry) override;
    void arc(QPointF centre, double rx, double ry, double start, double end, bool pieStart,
             bool pieEnd) override;
    void polygon(const QVector<QPointF>& points) override;
    void text(QPointF topLeft, const QString& text) override;
    void pset(QPointF p, Colour c) override;
    Colour point(QPointF p) override;
    void picture(const QImage& image, QRectF dst, QRectF src, int32_t rop) override;
    QSizeF textSize(const QString& text) override;
    void newPage() override;
    void endDoc() override;

    // Formats a number as the transcript writes it.
    static QString num(double v);

  private:
    QString pt(QPointF p) const { return num(p.x()) + QLatin1Char(',') + num(p.y()); }
    QString penTag() const { return QStringLiteral(" pen=") + QString::number(pen_.width); }

    QSizeF size_;
    Metrics metrics_;
    Pen pen_;
    Brush brush_;
    Font font_;
    bool penSeen_ = false, brushSeen_ = false, fontSeen_ = false;
    QStringList lines_;
};

QString colourText(Colour c);

} // namespace draw
