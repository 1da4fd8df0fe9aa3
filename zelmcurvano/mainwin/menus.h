#pragma once
// The main window's menus: one table of controls, captions and actions from
// which both menu bars (French and English) are built, and the toolbar's
// buttons.
#include <QString>
#include <vector>

namespace mainwin {

// What an item does when clicked.
enum class MenuAct {
    Submenu, // opens its items
    Command, // closes the main window, stores the word
    Hidden,  // hides the main window, stores the word (and modid for some)
    Import,  // the import command
    Quit,    // "progend", then the quit routine
    Fractal, // "fractales", counted
    Tool,    // an in-place or closing tool, by the French control name
    Nothing, // a submenu whose own click does nothing
};

struct MenuItem {
    int depth;          // 0 the bar
    const char* frname; // French control
    const char* enname; // English twin
    const char* frcap;  // captions, "&" marks the access key
    const char* encap;
    MenuAct act;
    const char* word; // command word; for a tool, the French control name
};

// Every item of the French bar, in order, depth first, with its English twin.
const std::vector<MenuItem>& menutable();

struct ToolButton {
    const char* text;    // what the click handler tests
    const char* key;     // the language buttons' second text ("gb", "us", "fr")
    const char* tooltip; // French in both languages
    const char* word;    // the command word; empty for the language and quit buttons
};
// The toolbar's 15 buttons in order.
const std::vector<ToolButton>& toolbuttons();

} // namespace mainwin
