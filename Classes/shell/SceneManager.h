#pragma once

// Scenes entered by number.
enum SceneId {
    SCENE_ID_COVER = 4,
    SCENE_ID_BIGMAP = 6,
    SCENE_ID_GAME = 12,
};

// Switches to the world map or a level through the loading screen, which
// preloads the target's pictures first. One for the whole run.
class SceneManager {
public:
    static SceneManager* shareSceneManager();

    // Puts up the loading screen for the world map (6) or a level (12) at
    // once; any other id is reported and changes nothing.
    void prepaireScene(int id);
    // Builds the scene of the id and fades to it in 1 s (the loading
    // screen's last step); any other id is reported and changes nothing.
    void changeScene(int id);

    static bool isLoadableScene(int id) { return id == SCENE_ID_BIGMAP || id == SCENE_ID_GAME; }

    // The scene id last passed to prepaireScene (0 before the first).
    int targetSceneID = 0;

private:
    SceneManager() = default;
    static void reportUnknownScene(int id, int line);
};
