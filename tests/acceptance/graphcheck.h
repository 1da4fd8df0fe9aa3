#pragma once
// Reading a drawn graph back as a person would: the plot area, the
// graduation labels with the place of their ink, the factors the
// information line gives, and the scale they all give; then whether the
// data's points stand where those labels place them. Data sets for the cases
// are written here too, in the data-set layout.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cmath>
#include <functional>
#include <vector>

class QWidget;

namespace acc {

class Script;

struct Series {
    std::vector<double> x, y;
    float weight = 1; // the curve's weight: the graph shows weight times y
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
        double height = 0; // the text's height when known (a printed word), else 0
    };
    TextLog();
    ~TextLog();
    void clear();
    std::vector<Drawn> texts() const;
};

// A graph as shown or printed: its picture and what the labels say.
struct Reading {
    QImage image;
    QRectF plot;    // the plot area (the screen) or the printable page
    int yaxis = -1; // column of the y axis
    int xaxis = -1; // row of the x axis
    bool xscale = false, yscale = false;
    double xa = 0, xb = 0;           // pixel column = xa + xb * x, with x in data units
    double ya = 0, yb = 0;           // pixel row = ya + yb * y, or ya + yb * ln y on a log axis
    bool ylog = false;               // the y labels were read as a logarithmic axis
    double xfactor = 1, yfactor = 1; // the information line's &X= and &Y=
    QStringList xlabels;             // the texts of the x labels, left to right
    std::vector<QRectF> labelboxes;  // where every text stands
    std::vector<QRectF> ylabelboxes; // those of the y labels
    QString why;                     // what could not be read

    std::vector<TextLog::Drawn> drawn; // every text read, with its top left
    std::vector<int> xticks;           // columns of the ticks above the x axis
    QPointF pixel(double x, double y) const { return {xa + xb * x, ya + yb * (ylog ? std::log(y) : y)}; }
};

// The graph window's picture, read with the labels drawn on it; ylog reads
// the y labels as the values of a logarithmic axis.
Reading readgraph(QWidget* graphwindow, const std::vector<TextLog::Drawn>& drawn,
                  const std::vector<Series>& data, bool datedx = false, bool ylog = false);
// A page of a printed PDF, rendered at 100 dpi, read with its words.
Reading readpage(const QString& pdf, int page, const std::vector<Series>& data, bool datedx = false,
                 bool ylog = false);

// Ink: a pixel that is neither the background of the plot nor the grey
// around it.
bool ink(QRgb p);
// Ink within r pixels of p.
bool inkedNear(const QImage& img, QPointF p, int r = 2);

// Clicks, later and once for each state of a window, the first enabled
// button of that caption: what a person does with a box in the way.
void pressOnce(QWidget* box, const QString& caption);
// Answers the first box on the way to the plot options: the component's
// corrective step, the display choices, the screen tunings, the notice that
// many points are not plotted as variations, and the polar question (yes
// when polar). Returns whether the polar question was on the screen.
bool answerBoxOnTheWay(bool polar = false);
// The set given at start plotted from the start-choice window: its left
// image (plotting) clicked, the boxes on the way answered, and `options`
// done at the plot options window.
void plotfromstart(Script& s, const std::function<void(QWidget&)>& options);
// The print dialog when it is shown, and the page printed from it into the
// PDF file named, typed into its file name box.
QWidget* printDialog();
void printToFile(QWidget& dialog, const QString& pdf);

} // namespace acc
