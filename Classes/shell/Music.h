#pragma once

// The game's one sound player: four looped background tracks and the
// numbered sound effects, played through the engine's audio player. Both
// switches start on in every run; nothing of it is stored. Main thread only.
class Music {
public:
    static constexpr int MUSIC_TRACK_MAIN = 1;
    static constexpr int MUSIC_TRACK_STAR = 2;
    static constexpr int MUSIC_TRACK_PET = 3;
    static constexpr int MUSIC_TRACK_WHEEL = 4;
    static constexpr int SOUND_ID_MAX = 44;
    static constexpr float MUSIC_VOLUME = 0.3f;

    // Made (and initData run) on first use; never destroyed.
    static Music* sharedMusic();

    // Both switches on, track 1, effects preloaded; starts no music.
    void initData();
    // Switches on and plays the current track again.
    void open();
    // Switches off and pauses the music; effects already sounding go on.
    void close();

    // Dropped while the music switch is off; a track already playing is left alone.
    void musicPlay(int track);
    void musicPause();
    void musicStop();
    // Dropped while the effects switch is off; unknown or silent ids play nothing.
    void soundPlay(int id, bool loop);

    void loadMusic();
    void loadSound();

    // The file of a background track, or null outside 1 to 4.
    static const char* trackFile(int track);
    // The file of an effect, or null for silent and unknown ids; 41 draws one
    // of its three files at every call.
    static const char* soundFile(int id);

    bool musicOn = true;
    int currentTrack = MUSIC_TRACK_MAIN;
    bool soundOn = true;

private:
    Music() = default;
};
