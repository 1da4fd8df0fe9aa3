#pragma once
// The companion library's selection panel through which the scale
// procedures ask whether the y axis is shown in logarithms and the wizard
// whether a filtered set is read through its filter: open it, ask, close
// it. One seam for its calls; the library is its real answerer.
#include "runtime/seams.h"

#include <QString>
#include <cstdint>

namespace scales {

struct SelPanelRequest {
    enum Kind { Open, Ask, Close, Filter };
    Kind kind = Ask;
    int16_t lang = 70; // character code of the language letter
    int16_t scale = 0; // the screen width (the panel is scaled by it / 1024)
    QString describe() const {
        return kind == Open     ? QStringLiteral("selection panel open")
               : kind == Ask    ? QStringLiteral("logarithms ?")
               : kind == Filter ? QStringLiteral("filters ?")
                                : QStringLiteral("selection panel close");
    }
};
// Open: the window handle; Ask, Filter: 1 yes, 0 no, 9 closed; Close: 0.
rt::Seam<SelPanelRequest, int32_t>& selPanelSeam();

// Opens (mode 1) or closes (mode 0) the panel; keeps the handle in
// selpanelhwnd and the state in selpanelopen.
int32_t showsel(int16_t mode);
// Enables the panel's logarithms group and waits: 1 yes, 0 no, 9 closed.
int16_t showsel4();
// Enables the panel's filter group and waits: 1 yes, 0 no, 9 closed.
int16_t showsel1();

} // namespace scales
