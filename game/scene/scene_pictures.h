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

inline constexpr std::array kScenePictures{kMenuBackdropPicture, kEndingBackdropPicture,
                                           kFillFigurePicture, kFillBackdropPicture};

}  // namespace lumo
