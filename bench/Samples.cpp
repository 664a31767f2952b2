/*
 * Reduces a list of measurements to one figure, picking a measured value by rank without
 * interpolating.
 */
#include "Samples.h"

#include <algorithm>
#include <numeric>

namespace bench {

double Samples::mean(const std::vector<double>& v)
{
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

double Samples::percentile(std::vector<double> v, double p)
{
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Of 7 values, 0.5 picks index 3, the middle one. A share of 1 would give index 7, so it is
    // held to the last, the maximum.
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

} // namespace bench
