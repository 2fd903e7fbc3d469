#pragma once
// The spread of a benchmark's samples: the 10th percentile, the median and
// the 90th percentile.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

struct Spread {
    double p10, median, p90;
};

inline Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::size_t(q * double(v.size() - 1))]; };
    return {at(0.1), at(0.5), at(0.9)};
}

}  // namespace bench
