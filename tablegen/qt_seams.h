#pragma once
// The real windows behind the seams for the table programs: QMessageBox,
// QInputDialog and QFileDialog, installed as the default handlers.
namespace tablegen {
void installQtSeams();
}
