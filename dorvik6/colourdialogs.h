#pragma once
// The two colour dialogs of the library: dboxd picks one of 139 named
// colours from a list, kboxk composes a colour from its red, green and blue
// parts or from an integer. Colours are Longs with red in the low byte.
// Each dialog is a thin shell over its model.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QLineEdit;
class QListWidget;
class QFrame;

namespace dorvik {

// The lines of the named-colour list: 16 standard colours, a separator,
// 123 further colours and an empty last line.
const QStringList& namedColourLines();
// The colour written in a line (the seven characters from its first "$"),
// nothing for the separator and the empty line.
std::optional<int32_t> lineColour(const QString& line);
// The number a colour line starts with.
int lineNumber(const QString& line);

class NamedColourDialog : public QDialog {
  public:
    explicit NamedColourDialog(int32_t lang);
    QListWidget* ListBox1;
    QFrame* Panel1;
    // OK with the current selection: false (nothing happens) for no
    // selection, the separator or the empty line.
    bool choose();
    int chosenNumber() const { return number_; }
    int32_t chosenColour() const { return colour_; }
    void preview(int row);

  private:
    int number_ = 0;
    int32_t colour_ = 0;
};

// The composition of kboxk: the four fields as typed, and the last result.
struct ColourComposer {
    QString red, green, blue, number;
    // The "ok" button: works out the result and rewrites the fields.
    // Returns the result, also kept in result.
    int32_t ok();
    int32_t result = 0;
};

class ColourEditDialog : public QDialog {
  public:
    explicit ColourEditDialog(ColourComposer& composer);
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4;
    QFrame* Panel1;
    void okClicked();

  private:
    ColourComposer& c_;
};

// The composer kept from one kboxk call to the next.
ColourComposer& colourComposer();

} // namespace dorvik
