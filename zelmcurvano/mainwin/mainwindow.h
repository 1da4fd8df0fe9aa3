#pragma once
// The main window Feuille2 (window 2): the French and the English menu bar
// built from one table, the toolbar of 15 buttons and the start picture.
// A handler stores a command word and closes the window, or runs a tool.
#include "forms/form.h"

#include <QPixmap>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenuBar;
class QToolBar;

namespace mainwin {

// The image list of the toolbar: pictures of 16 x 16 pixels, some with a key.
class ImageList : public QObject {
    Q_OBJECT
  public:
    explicit ImageList(QObject* parent = nullptr);
    std::vector<QPixmap> images; // 1-based: element 0 unused
    std::vector<QString> keys;
};

class MainWindow : public forms::Form {
    Q_OBJECT
  public:
    MainWindow();
    QMenuBar *frbar, *enbar;
    QToolBar* maintoolbar;
    QLabel* Image1;
    ImageList* mainImageList;
    // A menu item (or top menu) by control name, null when there is none.
    QAction* item(const QString& name) const;
    // The toolbar button by number from 1.
    QAction* button(int number) const;
    int resizecount = 0;
    // Places the menu bars and the client area below the bar of the language.
    void layoutbars();

  protected:
    void formLoad() override;
    bool formQueryUnload(int mode) override;
    void formResize() override;

  private:
    void buildmenus();
    void buildtoolbar();
    void menuclick(const struct MenuItem& it);
    void buttonclick(int number);
    QWidget* client_ = nullptr;
};

// Registers window 2, the hooks the rest of the program calls (Save item,
// language buttons, the main window itself) and the commands of this window
// ("progopen", "pictur", "àpropos"). Runs once.
void registermainwindow();
// The loaded main window, or null.
MainWindow* mainwindow();

// Shows the main window modally, centred, until a handler closes or hides it.
void showmainform();

// The load procedure, run by the window's load event.
void mainload();
// Enables the Save item of the current language's bar.
void majsavemnu(bool enable);
// Buttons 4, 5 and 7 and the Add, Edit and Delete items of both bars.
void edittools(bool enable);
// The editing tools from the read-only state of the open file.
void rotoolbar();
// Shows the one language button of the current language.
void langbuttons();
// Closes the main window (unloads window 2).
void closemainwindow();

} // namespace mainwin
