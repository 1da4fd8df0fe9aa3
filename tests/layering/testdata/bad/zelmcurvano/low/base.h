/*
 * Supplies the constant 1; inline lets several sources include the definition.
 */
#pragma once
inline int base() {
    return 1;
}
