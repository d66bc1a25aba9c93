#pragma once

#include "engine/scene/Layer.h"

// The loading screen: drops unused pictures, plays the loading animation,
// loads the target scene's pictures in the background and, once enough of
// them have reported, has the scene switcher fade to the target.
class Loading : public engine::Layer {
public:
    static constexpr int BIGMAP_IMAGE_TOTAL = 90;
    static constexpr int GAME_IMAGE_TOTAL = 105;

    static Loading* createLoading();
    bool init() override;

    // One queued picture has reported (a failure counts too).
    void loadingCallBack();
    // Per frame: switches, once, when imageIndex reaches imageTotal.
    void checkLoading(float dt);

    int getImageIndex() const { return imageIndex; }
    int getImageTotal() const { return imageTotal; }

    // The pictures each target queues, in request order (repeats included).
    static const char* const* bigMapPictures(int* count);
    static const char* const* gamePictures(int* count);

private:
    Loading() = default;

    void removeRes();
    void playAction();
    void loadRes();
    void loadBigMapRes();
    void loadGameRes();
    void queuePictures(const char* const* names, int count);

    int imageIndex = 0;
    int imageTotal = 0;
    // The switch to the target happens once per loading screen.
    bool switched_ = false;
};
