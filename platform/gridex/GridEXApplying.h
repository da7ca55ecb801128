#pragma once

namespace gridex {

// Counts programmatic changes of the view, so that its signals are not taken for the user's.
class GridEXApplying {
public:
    explicit GridEXApplying(int& depth) : depth_(depth) { ++depth_; }
    ~GridEXApplying() { --depth_; }
    GridEXApplying(const GridEXApplying&) = delete;
    GridEXApplying& operator=(const GridEXApplying&) = delete;

private:
    int& depth_;
};

} // namespace gridex
