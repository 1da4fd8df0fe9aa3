#pragma once
// Small helpers the linear-relation files share: a message in the current
// language and a table index from a count.
#include "zelmcurvano/core/MESSAGIZ.h"

#include <QString>
#include <cstddef>
#include <cstdint>

namespace linrel {

using core::msg;
inline size_t z(int i) {
    return static_cast<size_t>(i);
}

} // namespace linrel
