#pragma once
// levelloader: on the object "levelloader". LoadLevel loads a scene in the background and,
// until the new scene replaces the old one, shows the loading screen with the load's progress
// on its slider and as a percentage text. Map tiles and level buttons call it.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace eng {
struct AsyncSceneLoad;
}

namespace kaasu {

class levelloader : public eng::Component {
public:
    eng::Ref<eng::GameObject> loadingScreen;   // shown while loading
    eng::Ref<eng::GameObject> slider;          // progress 0 to 1
    eng::Ref<eng::GameObject> progressText;    // progress as a percentage

    // The scene index comes from content (buttons, map tiles): one that is not a scene of the
    // game is logged and ignored, and the ride or garage goes on.
    void LoadLevel(int sceneIndex);

    // The progress text: progress x 100 as a whole number (halves away from zero, nothing for 0)
    // followed by "%": 0 -> "%", 0.5 -> "50%", 0.996 -> "100%".
    static std::string progressLabel(float progress);
    void showProgress(float progress);

private:
    eng::Routine loading(std::shared_ptr<eng::AsyncSceneLoad> load);
};

void registerlevelloader();

}  // namespace kaasu
