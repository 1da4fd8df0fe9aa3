/*
 * Resets or saves the model's structs by name and the folders' States through a list of entries,
 * which each folder joins by addstate.
 */
#include "zelmcurvano/model/reset.h"

#include "runtime/errors.h"

namespace model {

float& ptv(int16_t k, int32_t point, int16_t curve) {
    auto& p = dataset().ptval;
    // The curve is checked before p[curve] is read for its size, so this order must stay.
    if (k < 1 || k > 2 || curve < 0 || curve >= int(p.size()) || point < 1 ||
        point > int32_t(p[curve].size()))
        rt::raise(rt::errSubscript);
    return p[curve][point - 1][k - 1];
}

void reset() {
    dataset() = DataSet{};
    plotarea() = PlotArea{};
    graphs() = Graphs{};
    options() = Options{};
    zoom() = Zoom{};
    progress() = Progress{};
    image() = Image{};
    regsums() = RegSums{};
    for (const auto& e : states()) e.reset();
}

namespace {
std::vector<StateEntry>& entries() {
    // Built on first use, so a static object in another source file can register before main.
    static std::vector<StateEntry> v;
    return v;
}
} // namespace

const std::vector<StateEntry>& states() {
    return entries();
}

void addstate(StateEntry e) {
    entries().push_back(std::move(e));
}

Guard::Guard() {
    for (const auto& e : states()) putback_.push_back(e.save());
}

Guard::~Guard() {
    // Runs before the member guards are destroyed, so folder States return first, last registered
    // foremost, then the model's structs.
    for (auto it = putback_.rbegin(); it != putback_.rend(); ++it) (*it)();
}

} // namespace model
