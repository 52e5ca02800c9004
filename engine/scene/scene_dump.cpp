// The scene as JSON: what tests and authors read to see the state of a run.

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace engine {

namespace {

nlohmann::json ToJson(Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

nlohmann::json Entry(const Object& o) {
    nlohmann::json entry;
    entry["path"] = o.Path();
    entry["active"] = o.ActiveSelf();
    entry["activeInHierarchy"] = o.ActiveInHierarchy();
    entry["position"] = ToJson(o.Position());
    entry["scale"] = ToJson(o.LocalScale());
    for (auto& c : o.Components()) c->Dump(entry);
    return entry;
}

void DumpObject(const Object& o, nlohmann::json& objects) {
    objects.push_back(Entry(o));
    for (auto& child : o.Children()) DumpObject(*child, objects);
}

}  // namespace

nlohmann::json Engine::DumpScene() {
    nlohmann::json out;
    out["frame"] = time_.frameCount;
    out["time"] = time_.time;
    out["unscaledTime"] = time_.unscaledTime;
    out["timeScale"] = time_.timeScale;
    nlohmann::json objects = nlohmann::json::array();
    for (auto& top : scene_->Root().Children()) DumpObject(*top, objects);
    out["objects"] = std::move(objects);
    for (auto& [name, section] : dumpSections_) out[name] = section();
    return out;
}

nlohmann::json Engine::DumpEntry(std::string_view path) {
    // Find takes the first child of each name along the path, which is the dump's first object
    // with that path. Where it finds none, a later sibling of a repeated name may still hold the
    // path, and the whole dump answers.
    if (const Object* o = scene_->Find(path); o && o != &scene_->Root() && o->Path() == path)
        return Entry(*o);
    nlohmann::json dump = DumpScene();
    for (auto& entry : dump["objects"])
        if (entry["path"] == path) return entry;
    return {};
}

}  // namespace engine
