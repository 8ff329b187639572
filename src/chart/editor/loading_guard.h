#pragma once

// Tells a page's handlers that its controls are being filled from the chart, so that they do
// not write the values straight back. Hold a Guard while loading; guards may nest.
class LoadingFlag {
public:
    class Guard {
    public:
        explicit Guard(LoadingFlag& flag)
            : flag_(flag) {
            ++flag_.depth_;
        }
        ~Guard() { --flag_.depth_; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        LoadingFlag& flag_;
    };

    bool active() const { return depth_ > 0; }

private:
    int depth_ = 0;
};
