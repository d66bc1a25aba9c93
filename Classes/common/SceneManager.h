#pragma once

namespace engine {
class Scene;
}

// Scenes entered by number.
enum SceneId {
    SCENE_ID_COVER = 4,
    SCENE_ID_BIGMAP = 6,
    SCENE_ID_GAME = 12,
};

// The one way the game changes scenes: to the world map or a level through
// the loading screen, which preloads the target's pictures first, or straight
// with a fade. One for the whole run.
class SceneManager {
public:
    static SceneManager* shareSceneManager();

    // Puts up the loading screen for the world map (6) or a level (12) at
    // once; any other id is reported and changes nothing.
    void prepaireScene(int id);
    // Builds the scene of the id and fades to it in 1 s (the loading
    // screen's last step); any other id is reported and changes nothing.
    void changeScene(int id);

    // Replaces the running scene by a new title (4), world map (6) or level
    // (12) through a fade of `seconds`, without the loading screen. When that
    // scene cannot be built, `who` logs it and the running scene stays: false.
    bool fadeToScene(int id, float seconds, const char* who);

    static bool isLoadableScene(int id) { return id == SCENE_ID_BIGMAP || id == SCENE_ID_GAME; }

    // The scene id last passed to prepaireScene (0 before the first).
    int targetSceneID = 0;

private:
    SceneManager() = default;
    static void reportUnknownScene(int id, int line);
    // A new scene of the id, or null (an unknown id builds nothing).
    static engine::Scene* buildScene(int id);
};
