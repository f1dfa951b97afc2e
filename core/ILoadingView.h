#pragma once

// The loading bar the start-up routine drives, one step per table load. The title screen
// implements it and publishes itself in Instance; without one the routine runs unseen.
class ILoadingView {
public:
    static inline ILoadingView* Instance = nullptr;

    virtual ~ILoadingView() = default;

    virtual void ProgressLoading() = 0;
    virtual void ProgressState() = 0;
    virtual void ProgressLoadingEnd() = 0;
};
