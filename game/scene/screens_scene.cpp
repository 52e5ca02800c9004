#include "game/scene/screens_scene.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/media/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "game/fill/fill_tutorial_board.h"
#include "game/menu/catalogy_ui.h"
#include "game/menu/game_finish_ui.h"
#include "game/menu/tutorial_ui.h"
#include "game/scene/canvas_order.h"
#include "game/scene/colour_symbols.h"
#include "game/scene/fill_game_scene.h"
#include "game/scene/palette.h"
#include "game/scene/piece_stand_ins.h"
#include "game/scene/scene_pictures.h"
#include "game/scene/scene_sprites.h"
#include "game/scene/scene_widgets.h"

namespace lumo {

namespace {

using engine::HorizontalAlign;
using engine::VerticalAlign;

constexpr Box kPicture{0, 0, 960, 540};
// The tutorial's little boards stand left of the page's words.
constexpr Box kBoardPictureBox{0, 20, 300, 300};

// The hand tapping a cell is this many cells wide and tall.
constexpr float kPointerCells = 1.7f;

// A little fill board drawn with the game's own pieces in the game's own colours, one letter a
// cell: 'r' vermilion, 'y' yellow, 'g' green, 'b' blue. It lies in the board's tray, whose rim
// is the same share of the tray as on the real board, and a hand taps the cell at row `tapRow`,
// column `tapColumn`.
void MakeBoardPicture(engine::Scene& scene, engine::Object* parent,
                      const std::vector<std::string>& rows, int tapRow, int tapColumn) {
    engine::TextureCache& textures = scene.GetEngine().Textures();
    engine::Object* board = MakeRect(scene, parent, "picture", kBoardPictureBox);
    const float side = kBoardPictureBox.w;
    // Without their pictures the tray is a plain panel and the cells plain squares.
    const engine::TexturePtr tray = textures.Load(kFillBoardPicture);
    MakeImage(scene, board, "tray", {0, 0, side, side},
              tray ? engine::Color::White() : palette::kPanel, tray);
    const float rim = side * kFillTrayRim / kFillTraySide;
    const float cell = (side - 2 * rim) / static_cast<float>(rows.size());
    const std::vector<engine::Color> colors = FillGamePalette();
    auto colourIndex = [](char letter) {
        return letter == 'r' ? 4 : letter == 'y' ? 8 : letter == 'g' ? 5 : 3;
    };
    // The symbols are shown or hidden each time the page comes up.
    auto* symbols = board->AddComponent<FillTutorialBoard>();
    // A face that does not decode leaves plain squares in the cells' colours.
    const engine::TexturePtr face = LoadDecoded(scene.GetEngine(), kFillCellPicture);
    const engine::TexturePtr gloss = textures.Load(kFillCellGlossPicture);
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const Box at{rim + static_cast<float>(c) * cell, rim + static_cast<float>(r) * cell,
                         cell, cell};
            const int index = colourIndex(rows[r][c]);
            engine::UiImage* tile =
                MakeImage(scene, board, "cell", at, colors[static_cast<std::size_t>(index)], face);
            if (gloss)
                MakeImage(scene, &tile->GetObject(), "gloss", {0, 0, cell, cell},
                          engine::Color::White(), gloss);
            symbols->cells.push_back({AddSymbolImage(scene, tile->GetObject(), cell), index});
        }
    // The fingertip on the tapped cell's middle; without its picture there is no hand.
    if (engine::TexturePtr hand = textures.Load(kFillPointerPicture)) {
        const float size = cell * kPointerCells;
        const float x =
            rim + (static_cast<float>(tapColumn) + 0.5f) * cell - size * kFillPointerTipX;
        const float y = rim + (static_cast<float>(tapRow) + 0.5f) * cell - size * kFillPointerTipY;
        MakeImage(scene, board, "pointer", {x, y, size, size}, engine::Color::White(), hand);
    }
}

// A little box board drawn with the game's own pieces, one letter a cell: '#' wall, '.' floor,
// 'o' goal, 'x' box, '*' box on a goal, 'p' the player.
void MakeBoxBoardPicture(engine::Scene& scene, engine::Object* parent,
                         const std::vector<std::string>& rows) {
    engine::Object* board = MakeRect(scene, parent, "picture", {0, 20, 300, 300});
    constexpr float kCell = 60;
    // The game's own pieces, or the stand-ins it plays with when they are damaged.
    auto piece = [&](std::string_view picture, float x, float y) {
        MakeImage(scene, board, "cell", {x, y, kCell, kCell}, engine::Color::White(),
                  PiecePicture(scene.GetEngine(), picture));
    };
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const float x = static_cast<float>(c) * kCell;
            const float y = static_cast<float>(r) * kCell;
            const char cell = rows[r][c];
            if (cell == '#') {
                piece(kBoxWallPicture, x, y);
                continue;
            }
            piece(kBoxFloorPicture, x, y);
            if (cell == 'o' || cell == '*') piece(kBoxGoalPicture, x, y);
            if (cell == 'x' || cell == '*') piece(kBoxCratePicture, x, y);
            if (cell == '*') piece(kBoxPlacedPicture, x, y);
            if (cell == 'p') piece(kBoxPlayerPicture, x, y);
        }
}

// The rhythm lane in little: the trigger ring at its left end and two beats on their way to it.
void MakeRhythmPicture(engine::Scene& scene, engine::Object* parent) {
    engine::Engine& engine = scene.GetEngine();
    engine::Object* strip = MakeRect(scene, parent, "picture", {0, 20, 300, 300});
    const engine::Color white = engine::Color::White();
    MakeImage(scene, strip, "lane", {0, 126, 300, 48}, white,
              PiecePicture(engine, kRhythmLanePicture));
    MakeImage(scene, strip, "ring", {14, 110, 80, 80}, white,
              PiecePicture(engine, kRhythmRingPicture));
    for (float x : {140.0f, 226.0f})
        MakeImage(scene, strip, "beat", {x, 124, 52, 52}, white,
                  PiecePicture(engine, kRhythmBeatPicture));
    MakeImage(scene, strip, "note", {30, 40, 56, 56}, white,
              engine.Textures().Load(kRhythmNoteSinglePicture));
}

engine::Object* MakeTutorialPage(engine::Scene& scene, engine::Object* bg, const std::string& name,
                                 const std::string& heading, const std::string& body) {
    engine::Object* page = MakeRect(scene, bg, name, {50, 96, 780, 330});
    MakeLabel(scene, page, "heading", {340, 20, 440, 44}, heading, 30, palette::kAccent);
    engine::Label* text =
        MakeLabel(scene, page, "body", {340, 76, 440, 250}, body, 24, palette::kText);
    text->SetLineSpacing(1.25f);
    return page;
}

}  // namespace

void BuildCatalogyUI(engine::Scene& scene) {
    engine::Object* window = MakeWindowObject(scene, "CatalogyUI", canvas_order::kGallery);
    engine::Object* root = MakeWindowRoot(scene, window);
    MakeCover(scene, root, "backdrop", palette::kInk);
    MakeLabel(scene, root, "title", {60, 28, 400, 56}, "画廊", 40, palette::kText,
              HorizontalAlign::Left, VerticalAlign::Middle);
    MakeButton(scene, root, "m_btnClose", {1080, 30, 150, 52}, "返回", ButtonKind::Small);

    engine::Object* bg = MakeRect(scene, root, "bg", {160, 100, 960, 600});
    MakeImage(scene, bg, "frame", {-6, -6, kPicture.w + 12, kPicture.h + 12}, palette::kPanelEdge);
    engine::UiImage* picture = MakeImage(scene, bg, "m_imgCG", kPicture, engine::Color::White());
    picture->SetPreserveAspect(true);
    engine::Object* locked =
        &MakeImage(scene, bg, "m_imgNoCG", kPicture, palette::kLocked)->GetObject();
    MakeLabel(scene, locked, "title", {0, 200, kPicture.w, 60}, "尚未解锁", 44, palette::kText,
              HorizontalAlign::Center, VerticalAlign::Middle);
    MakeLabel(scene, locked, "hint", {0, 270, kPicture.w, 40},
              "在故事里见到这幅画面之后，它会收进画廊", 22, palette::kTextSoft,
              HorizontalAlign::Center, VerticalAlign::Middle);

    engine::Object* pages = MakeRect(scene, bg, "pages", {0, 556, kPicture.w, 48});
    MakeButton(scene, pages, "m_btnPrev", {0, 0, 200, 48}, "上一张", ButtonKind::Small);
    MakeButton(scene, pages, "m_btnNext", {kPicture.w - 200, 0, 200, 48}, "下一张",
               ButtonKind::Small);
    MakeLabel(scene, bg, "m_lblContent", {380, 556, 200, 48}, "1/1", 28, palette::kText,
              HorizontalAlign::Center, VerticalAlign::Middle);
    window->AddComponent<CatalogyUI>();
}

void BuildTutorialUI(engine::Scene& scene) {
    engine::Object* window = MakeWindowObject(scene, "TutorialUI", canvas_order::kTutorial);
    engine::Object* root = MakeWindowRoot(scene, window);
    MakeCover(scene, root, "dimmer", palette::kDimmer);
    engine::Object* bg =
        &MakePanel(scene, root, "bg", {880, 560}, kTutorialFramePicture)->GetObject();
    MakeLabel(scene, bg, "m_lblContent", {0, 26, 880, 50}, "玩法说明", 36, palette::kText,
              HorizontalAlign::Center);
    MakeBoardPicture(scene,
                     MakeTutorialPage(scene, bg, "m_itemFillGame", "填色",
                                      "先在调色板上选一种颜色，再点击棋盘上的格子："
                                      "和它相连的同色格子会一圈一圈地染成新颜色。\n"
                                      "在步数用完之前，把整个棋盘染成目标颜色。"),
                     {"rrygb", "ryyrb", "ggyrr", "bgyyr", "bbgrr"}, 1, 2);
    MakeBoxBoardPicture(scene,
                        MakeTutorialPage(scene, bg, "m_itemBoxGame", "推箱子",
                                         "用方向键（或屏幕上的箭头）走动，"
                                         "把每个箱子都推到目标点上。\n"
                                         "箱子只能推、不能拉，推进角落就出不来了。"),
                        {"#####", "#p..#", "#.x.#", "#o.*#", "#####"});
    // The beats slide along the lane into the ring at its left end.
    MakeRhythmPicture(scene, MakeTutorialPage(scene, bg, "m_itemMusicGame", "节拍",
                                              "节拍会跟着音乐沿着轨道滑过来。"
                                              "在它进到圆圈里的那一刻按下空格键"
                                              "（或点一下屏幕上的按钮）。\n"
                                              "连续打中，连击数就会一直涨。"));
    MakeButton(scene, bg, "m_btnClose", {320, 466, 240, 58}, "开始", ButtonKind::Primary);
    window->AddComponent<TutorialUI>();
}

void BuildGameFinishUI(engine::Scene& scene) {
    engine::Object* window = MakeWindowObject(scene, "GameFinishUI", canvas_order::kModeScreens);
    engine::Object* bg = scene.CreateObject("bg", window);
    Stretch(*bg);
    MakeLabel(scene, bg, "thanks", {0, 250, 1280, 100}, "感谢游玩", 76, palette::kText,
              HorizontalAlign::Center, VerticalAlign::Middle);
    MakeLabel(scene, bg, "end", {0, 360, 1280, 50}, "Lumo  ·  完", 30, palette::kAccent,
              HorizontalAlign::Center, VerticalAlign::Middle);
    MakeLabel(scene, bg, "credits", {0, 430, 1280, 40}, "故事、谜题与节拍 —— Lumo 制作组", 22,
              palette::kTextSoft, HorizontalAlign::Center, VerticalAlign::Middle);
    // Over everything else: the black the ending fades through.
    MakeCover(scene, bg, "m_imgEff", engine::Color::Black());
    window->AddComponent<GameFinishUI>();
}

}  // namespace lumo
