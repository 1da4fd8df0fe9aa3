#include "zelmcurvano/model/reset.h"

#include "runtime/errors.h"
#include "zelmcurvano/model/image.h"
#include "zelmcurvano/model/regsums.h"

namespace model {

float& ptv(int16_t k, int32_t point, int16_t curve) {
    auto& p = dataset().ptval;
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
}

} // namespace model
