// The four list files that fill the catalogues of backgrounds, figures, avatars and sounds.

#include <map>

#include "tools/check/passes.h"

namespace lumo::check {
namespace {

// Reads each list file line by line into its catalogue and resolves every value to a picture or
// sound file. One table drives a single loop, with a member pointer choosing the catalogue to
// fill. Other passes look names up in these catalogues, so this one has to run before them.
struct ListFile {
    const char* name;  // below external/configs/
    Catalogue Content::*catalogue;
    engine::ResourceKind kind;
    const char* what;
};

constexpr ListFile kListFiles[] = {
    {"dialogue_bg", &Content::backgrounds, engine::ResourceKind::Image, "background"},
    {"dialogue_figure", &Content::figures, engine::ResourceKind::Image, "figure"},
    {"bubble_avatar", &Content::avatars, engine::ResourceKind::Image, "avatar"},
    {"sfx", &Content::sounds, engine::ResourceKind::Audio, "sound"},
};

}  // namespace

void CheckListFiles(Content& content) {
    Diagnostics& out = content.Out();
    for (const ListFile& list : kListFiles) {
        const std::string resource = std::string("external/configs/") + list.name;
        auto file = content.FileOf(resource, engine::ResourceKind::Text);
        if (!file) {
            out.Error(
                resource + ".txt", 0,
                std::string("list file is missing: no ") + list.what + " can be shown or played");
            // Only this list is given up; the remaining ones are still read.
            continue;
        }
        content.Refer(*file);
        Catalogue& catalogue = content.*list.catalogue;
        for (const KeyValueLine& kv : ReadKeyValueLines(content.ReadText(*file).value_or(""))) {
            // The entry goes in before its value is checked, so a key with a bad file still counts
            // as known and levels naming it are not reported as well.
            auto [at, added] = catalogue.emplace(kv.key, CatalogueEntry{{*file, kv.line}, {}});
            if (!added) {
                out.Warning(*file, kv.line,
                            "key '" + kv.key + "' repeated: the game uses line " +
                                std::to_string(at->second.where.line));
                continue;
            }
            // Only a warning, so the figure's file is still resolved below.
            if (list.catalogue == &Content::figures && kv.key.find('.') == std::string::npos)
                out.Warning(*file, kv.line,
                            "figure key '" + kv.key +
                                "' is not character.expression, so no dialogue can show it");
            if (kv.value.empty()) {
                out.Error(*file, kv.line,
                          std::string("no file given for ") + list.what + " '" + kv.key + "'");
                continue;
            }
            // Stays empty when nothing matches, and CheckMedia then skips the entry.
            at->second.file = content.FileOfValue(kv.value, list.kind);
            if (at->second.file)
                content.Refer(*at->second.file);
            else
                out.Error(*file, kv.line,
                          std::string(list.what) + " '" + kv.key + "': no " +
                              (list.kind == engine::ResourceKind::Audio ? "sound" : "picture") +
                              " file '" + kv.value + "' (the game cuts the name at its first '.')");
        }
    }
}

}  // namespace lumo::check
