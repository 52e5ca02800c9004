#pragma once
// The player's text scale (100 %, 125 % or 150 %) on the windows' texts. Every label of every
// window remembers the size the scene gave it (ScaledText, attached when the scene is built);
// a window that is shown after the scale changed sets each of its labels to that size times the
// scale, made smaller again where the text would not fit its box (the text-fitting rules), but
// never below the size the scene gave it. The story windows lay their own texts out at the scale
// as well, with boxes that grow (DialogueUI, BubbleWidget, HistoryUI).

#include "engine/scene/component.h"

namespace engine {
class Engine;
class Object;
class Scene;
}  // namespace engine

namespace lumo {

class BaseWindow;

class ScaledText : public engine::ComponentOf<ScaledText> {
  public:
    ScaledText() = default;
    explicit ScaledText(int sceneSize) : sceneSize(sceneSize) {}
    int sceneSize = 0;
};

// The stored scale, 1 when nothing is stored.
float TextScale(engine::Engine& engine);
// A size given for 100 %, at the stored scale (rounded to whole pixels).
int ScaledSize(engine::Engine& engine, int size);

// Attaches ScaledText to every label below every window of the scene, with its size now.
void RecordSceneTextSizes(engine::Scene& scene);
// Every recorded label below `root` at its scene size times `scale`, fitted to its box.
void ScaleTexts(engine::Object& root, float scale);
// What a window's Show does: its labels follow the stored scale when it changed since the
// window last followed it.
void FollowTextScale(BaseWindow& window);
// The same for every window of the scene, shown or not (after the player changed the scale).
void FollowTextScaleEverywhere(engine::Scene& scene);

}  // namespace lumo
