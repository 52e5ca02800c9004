#pragma once
// Pictures that the scene builders load by path instead of through a catalogue. Every one is
// listed here, so the content checker can prove they exist and decode.

#include <array>
#include <string_view>

namespace lumo {

inline constexpr std::string_view kMenuBackdropPicture = "external/images/menu/title";
inline constexpr std::string_view kEndingBackdropPicture = "external/images/bg/lighthouse";
inline constexpr std::string_view kFillFigurePicture = "external/images/figure/kavo_normal";
inline constexpr std::string_view kFillBackdropPicture = "external/images/bg/workshop";

// The fill game's pieces (assets-src/images/fill/): the cell's face (white, tinted with the
// cell's colour), the untinted shine over it, a hole, the ring round a picked colour or a hinted
// cell, and the tray under the board.
inline constexpr std::string_view kFillCellPicture = "external/images/fill/cell";
inline constexpr std::string_view kFillCellGlossPicture = "external/images/fill/cell_gloss";
inline constexpr std::string_view kFillHolePicture = "external/images/fill/hole";
inline constexpr std::string_view kFillRingPicture = "external/images/fill/ring";
inline constexpr std::string_view kFillBoardPicture = "external/images/fill/board";
// The symbols that tell the palette's colours apart by shape, one per symbol (colour_symbols.h),
// drawn white to be tinted.
inline constexpr std::array<std::string_view, 9> kFillSymbolPictures{
    "external/images/fill/symbol_0", "external/images/fill/symbol_1",
    "external/images/fill/symbol_2", "external/images/fill/symbol_3",
    "external/images/fill/symbol_4", "external/images/fill/symbol_5",
    "external/images/fill/symbol_6", "external/images/fill/symbol_7",
    "external/images/fill/symbol_8"};
// Kavo's hand tapping a cell on the tutorial's little board; its fingertip lies at this share
// of the picture's width and height.
inline constexpr std::string_view kFillPointerPicture = "external/images/fill/pointer";
inline constexpr float kFillPointerTipX = 36.0f / 128, kFillPointerTipY = 30.0f / 128;

// The box game's pieces (assets-src/images/box/).
inline constexpr std::string_view kBoxFloorPicture = "external/images/box/floor";
inline constexpr std::string_view kBoxGoalPicture = "external/images/box/goal";
inline constexpr std::string_view kBoxWallPicture = "external/images/box/wall";
inline constexpr std::string_view kBoxCratePicture = "external/images/box/box";
inline constexpr std::string_view kBoxKavoCratePicture = "external/images/box/box_kavo";
inline constexpr std::string_view kBoxPlacedPicture = "external/images/box/box_placed";
inline constexpr std::string_view kBoxPlayerPicture = "external/images/box/player";
// The frame the hint puts round the cell to step to or the box to push.
inline constexpr std::string_view kBoxHintPicture = "external/images/box/hint";

// The frames of the settings (at the mouse's and at the touch screen's size), about, question
// and tutorial windows (assets-src/images/frame/), each drawn at its window's size.
inline constexpr std::string_view kSettingsFramePicture = "external/images/frame/settings";
inline constexpr std::string_view kSettingsTouchFramePicture =
    "external/images/frame/settings_touch";
inline constexpr std::string_view kAboutFramePicture = "external/images/frame/about";
inline constexpr std::string_view kConfirmFramePicture = "external/images/frame/confirm";
inline constexpr std::string_view kTutorialFramePicture = "external/images/frame/tutorial";

// The rhythm game's pieces (assets-src/images/rhythm/).
inline constexpr std::string_view kRhythmLanePicture = "external/images/rhythm/lane";
inline constexpr std::string_view kRhythmBeatPicture = "external/images/rhythm/beat";
inline constexpr std::string_view kRhythmRingPicture = "external/images/rhythm/ring";
inline constexpr std::string_view kRhythmNoteSinglePicture = "external/images/rhythm/note_single";
inline constexpr std::string_view kRhythmNoteBeamedPicture = "external/images/rhythm/note_beamed";
inline constexpr std::string_view kRhythmHeartPinkPicture = "external/images/rhythm/heart_pink";
inline constexpr std::string_view kRhythmHeartRedPicture = "external/images/rhythm/heart_red";
// The light a press flashes in the ring, and the twinkles drifting behind the stage.
inline constexpr std::string_view kRhythmGlowPicture = "external/images/rhythm/glow";
inline constexpr std::string_view kRhythmTwinklePicture = "external/images/rhythm/twinkle";

// The skeleton parts of a rhythm character: body, arm (both arms), head, and the face drawn
// over the head.
struct RhythmFigurePictures {
    std::string_view body, arm, head, face;
};
inline constexpr RhythmFigurePictures kKavoRhythmPictures{
    "external/images/rhythm/kavo_body", "external/images/rhythm/kavo_arm",
    "external/images/rhythm/kavo_head", "external/images/rhythm/kavo_face"};
inline constexpr std::string_view kKavoRhythmScarfPicture = "external/images/rhythm/kavo_scarf";
inline constexpr RhythmFigurePictures kRellRhythmPictures{
    "external/images/rhythm/rell_body", "external/images/rhythm/rell_arm",
    "external/images/rhythm/rell_head", "external/images/rhythm/rell_face"};
inline constexpr std::string_view kRellRhythmHairPicture = "external/images/rhythm/rell_hair";

inline constexpr std::array kScenePictures{
    kMenuBackdropPicture,     kEndingBackdropPicture,     kFillFigurePicture,
    kFillBackdropPicture,     kFillCellPicture,           kFillCellGlossPicture,
    kFillHolePicture,         kFillRingPicture,           kFillBoardPicture,
    kFillPointerPicture,      kBoxFloorPicture,           kBoxGoalPicture,
    kBoxWallPicture,          kBoxCratePicture,           kBoxKavoCratePicture,
    kBoxPlacedPicture,        kBoxPlayerPicture,          kRhythmLanePicture,
    kRhythmBeatPicture,       kRhythmRingPicture,         kRhythmNoteSinglePicture,
    kRhythmNoteBeamedPicture, kRhythmHeartPinkPicture,    kRhythmHeartRedPicture,
    kRhythmGlowPicture,       kRhythmTwinklePicture,      kKavoRhythmPictures.body,
    kKavoRhythmPictures.arm,  kKavoRhythmPictures.head,   kKavoRhythmPictures.face,
    kKavoRhythmScarfPicture,  kRellRhythmPictures.body,   kRellRhythmPictures.arm,
    kRellRhythmPictures.head, kRellRhythmPictures.face,   kRellRhythmHairPicture,
    kSettingsFramePicture,    kSettingsTouchFramePicture, kAboutFramePicture,
    kConfirmFramePicture,     kTutorialFramePicture,      kBoxHintPicture,
    kFillSymbolPictures[0],   kFillSymbolPictures[1],     kFillSymbolPictures[2],
    kFillSymbolPictures[3],   kFillSymbolPictures[4],     kFillSymbolPictures[5],
    kFillSymbolPictures[6],   kFillSymbolPictures[7],     kFillSymbolPictures[8],
};

}  // namespace lumo
