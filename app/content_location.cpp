#include "app/content_location.h"

#include <system_error>

#include "engine/resources/resource_loader.h"

namespace lumo::app {

namespace fs = std::filesystem;

fs::path RunningExecutable(const char* argv0) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error && self.is_absolute()) return self;
    if (argv0 == nullptr || *argv0 == '\0') return {};
    fs::path given = fs::absolute(argv0, error);
    return error ? fs::path() : given;
}

fs::path BundledContent(const char* argv0) {
    return engine::FindBundledAssets(RunningExecutable(argv0), LUMO_INSTALLED_DATA,
                                     LUMO_SOURCE_DIR);
}

}  // namespace lumo::app
