#pragma once
// The four display-mode commands that report what is known of the screen
// and of the default printer.
#include <QString>
#include <cstdint>
#include <map>
#include <optional>

namespace output {

// A device's capability values by the old GDI index (HORZSIZE 4, ...).
struct DeviceCaps {
    std::map<int, int> values;
    int get(int index) const {
        auto it = values.find(index);
        return it == values.end() ? 0 : it->second;
    }
};
DeviceCaps screencaps();
// The default printer's, or nothing when there is none (or it cannot be read).
std::optional<DeviceCaps> printercaps();
// The default printer entry "device,driver,port" (at most 63 characters),
// empty when there is no default printer.
QString defaultprinterentry();

// Report builders: append their lines to devcapstext and devinfotext.
int16_t capsreport(const DeviceCaps& dc);
int16_t capsreport2(const DeviceCaps& dc);

void dispmod_screen();
void dispmod_printer();
void dispscr_other();
void dispptr_other();

} // namespace output
