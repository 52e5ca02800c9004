// One object's dump entry, made without dumping the scene, is the entry the whole dump gives
// for that path: the first object with it, or none.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/scene/scene.h"
#include "tests/support/test_engine.h"

namespace {

nlohmann::json FirstInWholeDump(engine::Engine& engine, const std::string& path) {
    nlohmann::json dump = engine.DumpScene();
    for (auto& entry : dump["objects"])
        if (entry["path"] == path) return entry;
    return {};
}

TEST(SceneDumpEntry, IsTheWholeDumpsFirstEntryForThatPath) {
    lumo::test::TestEngine t;
    engine::Scene& scene = t.scene();
    engine::Object* menu = scene.CreateObject("menu");
    scene.CreateObject("start", menu)->SetPosition({3, 4, 0});
    // Two siblings named alike: the path "twin/inner" lies only under the second one, and
    // "twin/both" under each (the first one's is the dump's first).
    engine::Object* firstTwin = scene.CreateObject("twin");
    scene.CreateObject("both", firstTwin)->SetPosition({1, 0, 0});
    engine::Object* secondTwin = scene.CreateObject("twin");
    scene.CreateObject("inner", secondTwin)->SetPosition({7, 0, 0});
    scene.CreateObject("both", secondTwin)->SetPosition({2, 0, 0});
    secondTwin->SetActive(false);

    for (const char* path : {"menu", "menu/start", "twin", "twin/both", "twin/inner", "", "menu/",
                             "menu//start", "absent", "menu/start/deeper"}) {
        const nlohmann::json entry = t.engine->DumpEntry(path);
        EXPECT_EQ(entry, FirstInWholeDump(*t.engine, path)) << "'" << path << "'";
    }
    EXPECT_EQ(t.engine->DumpEntry("twin/inner")["position"][0], 7);
    EXPECT_EQ(t.engine->DumpEntry("twin/both")["position"][0], 1);
    EXPECT_TRUE(t.engine->DumpEntry("absent").is_null());
}

}  // namespace
