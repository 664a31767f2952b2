#pragma once

#include <vector>

namespace bench {

// Figures of a list of measurements; 0 for an empty one.
class Samples {
public:
    static double mean(const std::vector<double>& v);
    // The value below which a share p (0 to 1) of them lie.
    static double percentile(std::vector<double> v, double p);
    static double median(const std::vector<double>& v) { return percentile(v, 0.5); }
};

} // namespace bench
