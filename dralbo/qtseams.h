#pragma once
// The real windows behind the seams: message box, input box and file dialog.
namespace dralbo {
void installQtSeams();
}
