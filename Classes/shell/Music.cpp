/*
 * Plays background tracks and effects through one engine audio player, with numbers mapped to file
 * names by trackFile and soundFile. A play request first passes its switch, then the lookup, where
 * null means nothing to play, and only then is a file started. musicOn gates the tracks and
 * soundOn the effects, while open and close flip both together. currentTrack remembers the last
 * track started, which lets musicPlay skip a repeat and open bring it back.
 */
#include "shell/Music.h"

#include "engine/audio/AudioPlayer.h"
#include "engine/base/Log.h"
#include "shell/Tool.h"

namespace {

// Index = effect id; null = silent. 41 is handled apart (three files).
const char* const kSoundFiles[Music::SOUND_ID_MAX + 1] = {
    nullptr,              // 0
    "click.mp3",          // 1
    "hotpot.mp3",         // 2
    "hotpot_loop.mp3",    // 3
    "lightning.mp3",      // 4
    "shoot_ball.mp3",     // 5
    "bubble_burst.mp3",   // 6
    "bubble_pasted.mp3",  // 7
    "bubble_pasted.mp3",  // 8
    "wheel_stay.mp3",     // 9
    "cloud.mp3",          // 10
    "5movs_left.mp3",     // 11
    "load_ball.mp3",      // 12
    "swipe.mp3",          // 13
    "electricity.mp3",    // 14
    "pen.mp3",            // 15
    "hammer.mp3",         // 16
    "shoot_booster.mp3",  // 17
    "shoot_booster.mp3",  // 18
    "spawn_booster.mp3",  // 19
    "get_star1.mp3",      // 20
    "get_star2.mp3",      // 21
    "get_star3.mp3",      // 22
    "but_in.mp3",         // 23
    "but_out.mp3",        // 24
    "bounce1.mp3",        // 25
    "bounce2.mp3",        // 26
    "bounce3.mp3",        // 27
    "bounce4.mp3",        // 28
    "pling.mp3",          // 29
    "ui_open.mp3",        // 30
    "praise_1.mp3",       // 31
    "praise_2.mp3",       // 32
    "praise_3.mp3",       // 33
    "praise_4.mp3",       // 34
    "praise_5.mp3",       // 35
    "praise_6.mp3",       // 36
    "praise_7.mp3",       // 37
    nullptr,              // 38: the board asks for it; it stays silent
    nullptr,              // 39: likewise
    "bucket.mp3",         // 40
    nullptr,              // 41: one of the bucket files, drawn per play
    "win_0.mp3",          // 42
    "win_1.mp3",          // 43
    "win_2.mp3",          // 44
};

constexpr int kRandomBucketSound = 41;

engine::AudioPlayer* player() { return engine::AudioPlayer::getInstance(); }

}  // namespace

Music* Music::sharedMusic() {
    static Music* const instance = [] {
        auto* music = new Music();
        music->initData();
        return music;
    }();
    return instance;
}

void Music::initData() {
    musicOn = true;
    soundOn = true;
    currentTrack = MUSIC_TRACK_MAIN;
    loadMusic();
    loadSound();
}

void Music::open() {
    musicOn = true;
    soundOn = true;
    // The switches must be on before this call, as musicPlay returns at once while musicOn is
    // false.
    musicPlay(currentTrack);
}

void Music::close() {
    musicOn = false;
    soundOn = false;
    musicPause();
}

const char* Music::trackFile(int track) {
    switch (track) {
    case MUSIC_TRACK_MAIN:
        return "main.mp3";
    case MUSIC_TRACK_STAR:
        return "star_mode.mp3";
    case MUSIC_TRACK_PET:
        return "pet_mode.mp3";
    case MUSIC_TRACK_WHEEL:
        return "wheel_mode.mp3";
    default:
        return nullptr;
    }
}

const char* Music::soundFile(int id) {
    if (id < 0 || id > SOUND_ID_MAX) return nullptr;
    if (id == kRandomBucketSound) {
        // The upper bound of Tool::random is exclusive, so the draw is 0, 1 or 2, and 2 takes the
        // default branch.
        switch (Tool::random(0, 3)) {
        case 0:
            return "bucket_1.mp3";
        case 1:
            return "bucket_2.mp3";
        default:
            return "bucket_3.mp3";
        }
    }
    return kSoundFiles[id];
}

void Music::musicPlay(int track) {
    if (!musicOn) return;
    if (player()->isBackgroundMusicPlaying()) {
        // currentTrack alone does not show that music is sounding, since it is already 1 before
        // anything has played. The player is asked first, so the first request for track 1 still
        // starts it.
        if (track == currentTrack) {
            engine::log("背景音乐一样，无需更换");
            return;
        }
        engine::log("停止当前背景音乐");
        musicStop();
    }
    const char* file = trackFile(track);
    if (!file) return;
    engine::log("musicName ===== %s", file);
    // Stored only once the file is known, so an unknown track number never becomes the one that
    // open plays again.
    currentTrack = track;
    player()->stopBackgroundMusic();
    player()->preloadBackgroundMusic(file);
    player()->setBackgroundMusicVolume(MUSIC_VOLUME);
    player()->playBackgroundMusic(file, true);
}

void Music::musicPause() {
    engine::log("Music::musicPause()");
    player()->pauseBackgroundMusic();
}

void Music::musicStop() {
    engine::log("Music::musicStop()");
    player()->stopBackgroundMusic();
}

void Music::soundPlay(int id, bool loop) {
    if (!soundOn) return;
    const char* file = soundFile(id);
    if (!file) return;
    engine::log("播放音效：%s", file);
    player()->preloadEffect(file);
    player()->playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Music::loadMusic() { engine::log("加载音乐"); }

void Music::loadSound() {
    for (int id = 0; id <= SOUND_ID_MAX; ++id) {
        // Silent ids are skipped. Id 41 preloads whichever file is drawn here; soundPlay preloads
        // its own draw before playing, so the two need not match.
        if (const char* file = soundFile(id)) player()->preloadEffect(file);
    }
}
