/*
 * Loads a script and hands it to `play`; a failed load gives it no instructions.
 */
#include "game/dialogue/dialogue_script_preview.h"

#include "engine/engine.h"
#include "engine/resources/resource_loader.h"

namespace lumo {

void DialogueTest::Awake() {
    data.Load(GetEngine().Resources().LoadText(dialogueAsset).value_or(""));
}

void DialogueTest::OnStart() {
    if (play) play(data);
}

}  // namespace lumo
