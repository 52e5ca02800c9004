/*
 * Fills a mode's root with a plain page on its own canvas, holding a cover, the given title, a
 * fixed line and one button that leaves by reloading the scene.
 */
#include "game/scene/mode_placeholder_scene.h"

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/scene/canvas_order.h"
#include "game/scene/palette.h"
#include "game/scene/scene_widgets.h"

namespace lumo {

void BuildModePlaceholder(engine::Scene& scene, engine::Object* root, const std::string& title) {
    using engine::HorizontalAlign;
    using engine::VerticalAlign;
    engine::Object* screen = scene.CreateObject("screen", root);
    screen->AddComponent<engine::Canvas>(canvas_order::kModeScreens);
    MakeCover(scene, screen, "bg", palette::kInk);
    MakeLabel(scene, screen, "title", {0, 250, 1280, 80}, title, 52, palette::kText,
              HorizontalAlign::Center, VerticalAlign::Middle);
    MakeLabel(scene, screen, "hint", {0, 340, 1280, 40}, "这一章还在制作中", 26, palette::kTextSoft,
              HorizontalAlign::Center, VerticalAlign::Middle);
    engine::Button* back = MakeButton(scene, screen, "m_btnMenu", {520, 420, 240, 58}, "返回主菜单",
                                      ButtonKind::Normal);
    // The listener runs long after this function has returned, so it keeps a pointer to the engine
    // and nothing of the scene, which the reload replaces. Later builds from GameSceneFactory
    // start in the menu, so a reload is enough to get back there.
    engine::Engine* engine = &scene.GetEngine();
    back->AddListener([engine] { engine->ReloadScene(); });
}

}  // namespace lumo
