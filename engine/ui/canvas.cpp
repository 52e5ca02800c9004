/*
 * Changes a canvas's sort order through SetVisual, passing the component itself.
 */
#include "engine/ui/canvas.h"

#include "engine/render/visual_change.h"

namespace engine {

void Canvas::SetSortOrder(int order) {
    SetVisual(*this, sortOrder_, order);
}

}  // namespace engine
