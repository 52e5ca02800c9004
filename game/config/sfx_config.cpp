#include "game/config/sfx_config.h"

#include "game/config/loading_step.h"

#include <exception>
#include <functional>
#include <vector>

namespace lumo {

namespace {

void Store(const std::string& key, ClipRef clip) {
    if (!SFXConfig::sfx.contains(key)) SFXConfig::sfx.emplace(key, std::move(clip));
}

}  // namespace

engine::Routine SFXConfig::LoadSFX(LumoConfig config,
                                   std::set<std::string, std::less<>> musicKeys) {
    std::vector<std::string> keys;
    for (const auto& entry : config.values) keys.push_back(entry.first);
    for (const std::string& key : keys) {
        // Named, not temporaries inside the co_await: GCC 12 destroys such temporaries twice.
        std::function<void(ClipRef)> store = [key](ClipRef clip) { Store(key, std::move(clip)); };
        // One sound that cannot be loaded (not even its memory had) costs only itself.
        std::exception_ptr failure;
        try {
            const ClipUse use = musicKeys.contains(key) ? ClipUse::Music : ClipUse::Effect;
            engine::Routine load = config.GetAudioClipValue(key, std::move(store), use);
            co_await std::move(load);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) LogLoadingStepFailure(config.GetLog(), "sfx " + key, failure);
        co_await engine::NextFrame();
    }
}

ClipRef SFXConfig::TryGetSFX(std::string_view key) {
    if (key.empty()) return nullptr;
    const auto it = sfx.find(key);
    return it == sfx.end() ? nullptr : it->second;
}

}  // namespace lumo
