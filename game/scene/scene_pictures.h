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

// The box game's pieces (assets-src/images/box/).
inline constexpr std::string_view kBoxFloorPicture = "external/images/box/floor";
inline constexpr std::string_view kBoxGoalPicture = "external/images/box/goal";
inline constexpr std::string_view kBoxWallPicture = "external/images/box/wall";
inline constexpr std::string_view kBoxCratePicture = "external/images/box/box";
inline constexpr std::string_view kBoxKavoCratePicture = "external/images/box/box_kavo";
inline constexpr std::string_view kBoxPlacedPicture = "external/images/box/box_placed";
inline constexpr std::string_view kBoxPlayerPicture = "external/images/box/player";

inline constexpr std::array kScenePictures{
    kMenuBackdropPicture, kEndingBackdropPicture, kFillFigurePicture, kFillBackdropPicture,
    kBoxFloorPicture,     kBoxGoalPicture,        kBoxWallPicture,    kBoxCratePicture,
    kBoxKavoCratePicture, kBoxPlacedPicture,      kBoxPlayerPicture,
};

}  // namespace lumo
