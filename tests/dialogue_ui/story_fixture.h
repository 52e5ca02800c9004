#pragma once
// The story windows in the real game scene, with small scripts, figures and backgrounds put
// straight into the catalogues, and the input the players react to.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/platform/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/basic/active_scene.h"
#include "game/config/dialogue_config.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/texture_config.h"
#include "game/dialogue/bubble_ui.h"
#include "game/dialogue/dialogue_ui.h"
#include "game/dialogue/history_ui.h"
#include "game/director/ge.h"
#include "game/scene/dialogue_windows_scene.h"
#include "game/scene/scene_options.h"
#include "tests/support/game_run.h"

namespace lumo::test {

// The real game scene on the director's small fixture game (through the shared GameRun),
// booted into the menu; the tests play their own scripts on the story windows over it.
class StoryTest : public ::testing::Test {
  protected:
    // How the scene is started; a suite that needs the debug keys asks for cheat mode.
    virtual SceneOptions Options() const { return {}; }

    void SetUp() override {
        run = std::make_unique<GameRun>(Options());
        run->Boot();
        // The fixture game names no figure settings; these are the bundled game's.
        GameSettingConfig::dialogue_chara_scale = 1;
        GameSettingConfig::dialogue_chara_offset_y = -40;
        run->ClearLog();
    }

    std::unique_ptr<GameRun> run;

    DialogueUI& dialogue() { return *DialogueUI::I(); }
    BubbleUI& bubble() { return *BubbleUI::I(); }
    HistoryUI& history() { return *HistoryUI::I(); }

    static std::shared_ptr<const DialogueData> Script(const std::string& text,
                                                      const std::string& name = "test_dialogue") {
        auto data = std::make_shared<DialogueData>();
        data->Load(text);
        DialogueConfig::dialogues[name] = data;
        return data;
    }
    static std::shared_ptr<const BubbleDialogueData> BubbleScript(
        const std::string& text, const std::string& name = "test_bubble") {
        auto data = std::make_shared<BubbleDialogueData>();
        data->Load(text);
        DialogueConfig::bubbleDialogues[name] = data;
        return data;
    }
    // A plain picture of one colour in a catalogue.
    static ImageRef Picture(const std::string& name, int w, int h,
                            std::uint32_t rgba = 0xffffffff) {
        auto picture = std::make_shared<LoadedImage>();
        picture->name = name;
        picture->image.w = w;
        picture->image.h = h;
        for (int i = 0; i < w * h; ++i)
            for (int shift = 24; shift >= 0; shift -= 8)
                picture->image.rgba.push_back(static_cast<std::uint8_t>(rgba >> shift));
        return picture;
    }
    static void AddFigure(const std::string& key, int w = 200, int h = 400) {
        TextureConfig::figures[key] = Picture("figure/" + key, w, h);
    }
    static void AddBG(const std::string& key, int w = 320, int h = 180) {
        TextureConfig::bgs[key] = Picture("bg/" + key, w, h);
    }
    static void AddAvatar(const std::string& key) {
        TextureConfig::avatars[key] = Picture("avatar/" + key, 64, 64);
    }

    void Send(engine::platform::InputEvent e) {
        e.position = run->E().GetViewport().LayoutToWindow(e.position);
        run->E().PushEvent(e);
    }
    void Click() { run->D().Click(engine::Vec2{640, 300}); }
    void RightClick() { run->D().Click(engine::Vec2{640, 300}, engine::MouseButton::Right); }

    int Shown() const { return DialogueUI::I()->m_lblContent->VisibleCharacters(); }
    bool PanelShown() { return dialogue().m_goPanel->ActiveSelf(); }
};

}  // namespace lumo::test
