#pragma once

#include "platform/navigator/FormHold.h"

#include <QPointer>
#include <functional>

// A program-wide window reference: touching it while empty creates a new window object. While the
// reference holds a window, unloading the window keeps the object.
template <typename T> class WindowRef {
public:
    explicit WindowRef(std::function<T*()> create) : create_(std::move(create)) {}

    T& operator*() {
        if (!window_)
            Set(create_());
        return *window_;
    }
    T* operator->() { return &**this; }
    // The window object, or none, without creating one.
    T* Get() const { return window_; }
    void Set(T* window) {
        if (window_ != window)
            navigator::HoldForm(window_, false);
        window_ = window;
        navigator::HoldForm(window_, true);
    }
    void Reset() { Set(nullptr); }

private:
    std::function<T*()> create_;
    QPointer<T> window_;
};
