#pragma once

namespace engine {

// How a looping tween begins its next play.
enum class LoopType {
    Restart,  // jump back to the start value and play forward again
    Yoyo,     // play backward from the end, then forward, and so on
};

}  // namespace engine
