#pragma once

#include <QPointer>
#include <functional>

// A program-wide window reference: touching it while empty creates a new window object.
template <typename T> class WindowRef {
public:
    explicit WindowRef(std::function<T*()> create) : create_(std::move(create)) {}

    T& operator*() {
        if (!window_)
            window_ = create_();
        return *window_;
    }
    T* operator->() { return &**this; }
    // The window object, or none, without creating one.
    T* Get() const { return window_; }
    void Set(T* window) { window_ = window; }
    void Reset() { window_ = nullptr; }

private:
    std::function<T*()> create_;
    QPointer<T> window_;
};
