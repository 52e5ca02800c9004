// The scene as JSON: what tests and authors read to see the state of a run.

#include <nlohmann/json.hpp>

#include "engine/engine.h"

namespace engine {

namespace {

nlohmann::json ToJson(Vec3 v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

void DumpObject(const Object& o, nlohmann::json& objects) {
    nlohmann::json entry;
    entry["path"] = o.Path();
    entry["active"] = o.ActiveSelf();
    entry["activeInHierarchy"] = o.ActiveInHierarchy();
    entry["position"] = ToJson(o.Position());
    entry["scale"] = ToJson(o.LocalScale());
    for (auto& c : o.Components()) c->Dump(entry);
    objects.push_back(std::move(entry));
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

}  // namespace engine
