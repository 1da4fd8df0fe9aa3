#pragma once
// Reading a drawn graph back as a person would: the plot area, the
// graduation labels with the place of their ink, and the scale they give;
// then whether the data's points stand where those labels place them.
// Data sets for the cases are written here too, in the data-set layout.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

class QWidget;

namespace acc {

struct Series {
    std::vector<double> x, y;
};

// Writes a data set of these curves (names "courbe 1", ...) into dir and
// returns its path; dated marks the abscissae as serial day numbers.
QString writeset(const QString& dir, const QString& name, const std::vector<Series>& curves,
                 const QByteArray& title, bool dated = false);
// The serial day number of a calendar date (1 January 1900 is 693610).
int serialday(int year, int month, int day);

// Every text drawn on a picture while it lives, with its top left.
class TextLog {
  public:
    struct Drawn {
        QPointF at;
        QString text;
    };
    TextLog();
    ~TextLog();
    void clear();
    std::vector<Drawn> texts() const;
};

// A graph as shown: its picture and the texts drawn on it.
struct Reading {
    QImage image;
    QRectF plot;    // the white plot area
    int yaxis = -1; // column of the y axis
    int xaxis = -1; // row of the x axis
    bool xscale = false, yscale = false;
    double xa = 0, xb = 0; // pixel column = xa + xb * x, with x in data units
    double ya = 0, yb = 0; // pixel row = ya + yb * y
    QStringList xlabels;   // the texts of the x labels, left to right
    QString why;           // what could not be read
    QPointF pixel(double x, double y) const { return {xa + xb * x, ya + yb * y}; }
};

// The graph window's picture, read with the labels drawn on it; the data
// range tells the power of ten the labels leave out.
Reading readgraph(QWidget* graphwindow, const std::vector<TextLog::Drawn>& drawn,
                  const std::vector<Series>& data, bool datedx = false);

// Ink: a pixel that is neither the white of the plot nor the grey around it.
bool ink(QRgb p);
// Ink within r pixels of p.
bool inkedNear(const QImage& img, QPointF p, int r = 2);

} // namespace acc
