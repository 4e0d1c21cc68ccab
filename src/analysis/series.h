#pragma once
// A recorded curve as pairs (x, y) in the recorder's order: time and value on
// Y-t, the two inputs on X-Y, both in chart units (volts, or a definition's
// values). Kept as two arrays because the fits hand them to GSL as they are.
#include <cstddef>
#include <vector>

namespace movrant::analysis {

struct Series {
    std::vector<double> x;
    std::vector<double> y;

    std::size_t size() const { return x.size(); }
    bool empty() const { return x.empty(); }
    void push_back(double px, double py) {
        x.push_back(px);
        y.push_back(py);
    }
};

}  // namespace movrant::analysis
