#pragma once
// Its own folder's namespace with one nested inside, an anonymous one and a
// class of another folder declared are fine; the definition in high is not.
namespace high {
class Top;
}
namespace low {
namespace detail {
inline const char* brace() {
    return "namespace high {";
}
inline char16_t open() {
    return u'{';
}
} // namespace detail
} // namespace low
namespace {
int unseen = 0;
}
namespace high {
inline int top() {
    return 3;
}
} // namespace high
