#pragma once
// The stored texts of the catalogue, one row per number with a text, in
// ascending order of number. UTF-8.
#include <cstdint>

namespace core::detail {

struct MsgText {
    int16_t number;
    const char* fr;
    const char* en;
};

extern const MsgText msgtexts[];
extern const int msgtextcount;

} // namespace core::detail
