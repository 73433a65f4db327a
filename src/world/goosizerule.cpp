#include "goosizerule.h"

#include <cmath>

namespace {

class SquareGooSize : public GooSizeRule {
public:
    double areaToWidth(double area) const override { return area > 0.0 ? std::sqrt(area) : 0.0; }
    double widthToArea(double width) const override { return width * width; }
};

const SquareGooSize standIn;
const GooSizeRule* installed = nullptr;

} // namespace

const GooSizeRule& GooSizeRule::get() { return installed ? *installed : standIn; }

void GooSizeRule::install(const GooSizeRule* rule) { installed = rule; }
