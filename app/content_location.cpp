/*
 * Hands the program's own path and two build-time folders to the engine's search.
 */
#include "app/content_location.h"

#include "engine/resources/resource_loader.h"

namespace lumo::app {

std::filesystem::path BundledContent(const char* argv0) {
    return engine::FindBundledAssets(engine::RunningExecutable(argv0), LUMO_INSTALLED_DATA,
                                     LUMO_SOURCE_DIR);
}

}  // namespace lumo::app
