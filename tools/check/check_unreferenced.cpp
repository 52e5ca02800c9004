// Files in the content folder that nothing the game reads refers to.

#include "tools/check/passes.h"

namespace lumo::check {

// Must run last: a file counts as used only once some pass has called Refer on it.
void CheckUnreferenced(Content& content) {
    const std::filesystem::path external = content.Root() / "external";
    std::error_code error;
    // The error code ends the walk quietly where the throwing forms would stop the whole checker.
    for (auto it = std::filesystem::recursive_directory_iterator(external, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        // Forward slashes and a root-relative path give the same form as FileOf, which the set
        // lookup needs.
        const std::string file =
            std::filesystem::relative(it->path(), content.Root(), error).generic_string();
        if (file.empty() || content.Referenced().contains(file)) continue;
        content.Out().Warning(file, 0, "nothing refers to this file");
    }
}

// The order matters: catalogues feed settings and scripts, and settings supply the scripts and
// levels.
void CheckAll(Content& content) {
    CheckListFiles(content);
    CheckSettings(content);
    CheckScripts(content);
    CheckFillLevels(content);
    CheckBoxLevels(content);
    CheckCharts(content);
    CheckMedia(content);
    CheckFont(content);
    CheckTextFit(content);
    CheckUnreferenced(content);
}

}  // namespace lumo::check
