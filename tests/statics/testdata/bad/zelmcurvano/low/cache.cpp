#include <QString>

namespace low {

namespace {
int calls = 0;               // mutable, at namespace scope
const int limit = 3;         // constant
constexpr double ratio = .5; // constant
QString label();             // a function
} // namespace

QString& lastname() {
    static QString kept; // a function's static
    static const QString empty;
    return calls < limit ? kept : const_cast<QString&>(empty);
}

std::function<void()>& hook() {
    static std::function<void()> h; // allowed below
    return h;
}

} // namespace low
