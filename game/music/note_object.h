#pragma once
// The little picture that springs up on a hit: a note, or a heart when the hit also pleases
// Rell. The same component serves both; it picks one of its pictures, then rises, tilts,
// settles and fades in one second and destroys itself.

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {
class Object;
}

namespace lumo {

class NoteObject : public engine::ComponentOf<NoteObject> {
  public:
    static constexpr int kSortingOrder = 10;  // in front of the characters and the lane

    std::vector<engine::Ref<engine::Object>> allObjects;  // every picture, hidden at the start
    std::vector<engine::Ref<engine::Object>> notes;       // the pictures of a note
    std::vector<engine::Ref<engine::Object>> hearts;      // the pictures of a heart
    bool isNote = true;  // set by the game right after creating the effect
    engine::Ref<engine::Object> curObject;
    engine::Vec2 moveUpRange{0.5f, 1.5f};  // the rise: x the least, y the most, parent units

    // Before the first frame (after the game set isNote): choose a picture and animate it.
    void OnStart() override;

    void RemapRefs(const engine::RefRemap& remap) override;
    // Adds "note": {isNote, picture (name or null)}.
    void Dump(nlohmann::json& entry) const override;

  private:
    void PickOne();
    void PickNote();
    void PickHeart();
    void HideAll();
    void PlayAnimation();
    void PickFrom(const std::vector<engine::Ref<engine::Object>>& pictures);
};

}  // namespace lumo
