// Start-up loading of a content set ten times the bundled one: how long the loading takes in
// wall time, how many frames it spans, and how much memory the loaded stores hold.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "game/config/config_values.h"
#include "game/config/dialogue_config.h"
#include "game/config/key_value_text.h"
#include "game/config/res_utils.h"
#include "game/config/setting_stores.h"
#include "game/config/sfx_config.h"
#include "game/config/texture_config.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCopies = 10;

std::string ReadFile(const fs::path& path) {
    // A file that cannot be opened gives empty text here, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

lumo::ConfigValues ReadConfig(const fs::path& path) {
    lumo::ConfigValues values;
    lumo::ParseKeyValueText(ReadFile(path), values);
    return values;
}

// The bundled content copied ten times over, every list entry, level and script once per copy.
class TenfoldContent {
  public:
    // Builds a complete assets root on disk: external/set0 to external/set9 are full copies of the
    // bundled content, while external/configs, external/dialogues and external/bubbles hold the
    // merged lists and scripts that cover all ten.
    TenfoldContent() {
        const fs::path bundled = fs::path(LUMO_SOURCE_DIR) / "assets" / "external";
        // The random suffix keeps runs that share the temporary folder from writing into each
        // other's content.
        root_ = fs::temp_directory_path() /
                ("lumo-config-bench-" + std::to_string(std::random_device{}()));
        const fs::path external = root_ / "external";
        fs::create_directories(external);
        for (int i = 0; i < kCopies; ++i)
            fs::copy(bundled, external / Set(i), fs::copy_options::recursive);
        // The folder has to exist before the lists are written, since opening an ofstream does not
        // create directories.
        fs::create_directories(external / "configs");
        for (const char* list :
             {"dialogue_bg.txt", "dialogue_figure.txt", "bubble_avatar.txt", "sfx.txt"})
            WriteList(bundled / "configs" / list, external / "configs" / list);
        WriteSettings(bundled / "configs" / "game_setting.txt",
                      external / "configs" / "game_setting.txt");
        // Scripts from all copies share one folder, so the copy number goes into the file name:
        // a.txt becomes a_0.txt to a_9.txt.
        for (const char* folder : {"dialogues", "bubbles"}) {
            fs::create_directories(external / folder);
            for (int i = 0; i < kCopies; ++i)
                for (const auto& file : fs::directory_iterator(bundled / folder))
                    fs::copy_file(file.path(), external / folder /
                                                   (file.path().stem().string() + "_" +
                                                    std::to_string(i) + ".txt"));
        }
    }
    ~TenfoldContent() {
        // With an error code the removal reports failure without throwing a filesystem error out
        // of the destructor; a folder that cannot be removed is left behind.
        std::error_code error;
        fs::remove_all(root_, error);
    }
    const fs::path& Root() const { return root_; }

  private:
    static std::string Set(int i) { return "set" + std::to_string(i); }

    // Gives each key ten distinct names, each pointing into its own copy: "k = a.png" becomes "k_0
    // = set0/a.png" up to "k_9 = set9/a.png". Only a key's first value is carried over.
    static void WriteList(const fs::path& from, const fs::path& to) {
        std::ofstream out(to, std::ios::binary);
        for (const auto& [key, values] : ReadConfig(from))
            for (int i = 0; i < kCopies; ++i)
                out << key << "_" << i << " = " << Set(i) << "/" << values.front() << "\n";
    }

    // Levels are named once per copy and the three music clips come from the first copy; the
    // other values are names, which resolve as bundled because the script folders hold every
    // copy's scripts.
    static void WriteSettings(const fs::path& from, const fs::path& to) {
        std::ofstream out(to, std::ios::binary);
        for (const auto& [key, values] : ReadConfig(from)) {
            for (const std::string& value : values) {
                // The key is repeated without a suffix, so the list under it grows tenfold: values
                // a and b give set0/a to set9/a, then set0/b to set9/b.
                if (key.ends_with(".classes")) {
                    for (int i = 0; i < kCopies; ++i)
                        out << key << " = " << Set(i) << "/" << value << "\n";
                } else if (key.starts_with("music_game.class_") ||
                           key == "music_game.dialogue_music") {
                    out << key << " = " << Set(0) << "/" << value << "\n";
                } else {
                    out << key << " = " << value << "\n";
                }
            }
        }
    }

    fs::path root_;
};

// Runs the loading as a coroutine on a scene object, so that it advances with the engine's frames.
// Boot is separate from creating the component, which lets the benchmark start the clock just
// before the loading begins; finished turns true only once the awaited loading has ended.
class Host : public engine::ComponentOf<Host> {
  public:
    bool finished = false;
    void Boot() { StartRoutine(Run()); }

  private:
    engine::Routine Run() {
        engine::Routine loading = lumo::ResUtils::LoadConfigs(GetEngine(), nullptr);
        co_await std::move(loading);
        finished = true;
    }
};

// Peak resident memory of the process so far, in kB (Linux; 0 elsewhere).
double PeakResidentKb() {
    // Where this file does not exist the stream fails, the loop body never runs and 0 is returned.
    // The value is a high-water mark for the whole process, so it also covers whatever ran before
    // this benchmark.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6));
    return 0;
}

// Bytes the stores keep alive: decoded pixels, mixed-ready samples and parsed script words.
double BytesHeld() {
    // Counts payload only, including the level texts; keys, container overhead and spare capacity
    // are left out. A clip held under two names would be counted twice.
    double bytes = 0;
    for (const auto* map :
         {&lumo::TextureConfig::figures, &lumo::TextureConfig::bgs, &lumo::TextureConfig::avatars})
        for (const auto& [key, image] : *map)
            if (image) bytes += static_cast<double>(image->image.rgba.size());
    auto clipBytes = [](const lumo::ClipRef& clip) {
        return clip ? static_cast<double>(clip->Samples().size_bytes()) : 0.0;
    };
    for (const auto& [key, clip] : lumo::SFXConfig::sfx) bytes += clipBytes(clip);
    bytes += clipBytes(lumo::MusicGameConfig::class_1_music) +
             clipBytes(lumo::MusicGameConfig::class_2_music) +
             clipBytes(lumo::MusicGameConfig::dialogue_music);
    for (const auto& [name, script] : lumo::DialogueConfig::dialogues)
        for (const auto& words : script->instructions)
            for (const auto& w : words) bytes += static_cast<double>(w.size());
    for (const std::string& level : lumo::FillGameConfig::classes_text)
        bytes += static_cast<double>(level.size());
    return bytes;
}

// Times only the span from Boot to the frame in which the loading finishes. Resetting the stores,
// creating the engine, counting bytes and tearing down all happen with the clock paused.
void BM_StartupLoadingTenfoldContent(benchmark::State& state) {
    // Written to disk once, before the loop, and declared first so that its folder outlives every
    // engine that reads from it.
    const TenfoldContent content;
    engine::EngineOptions options;
    options.assetsRoot = content.Root();
    // Kept inside the temporary root, so it is removed together with the content.
    options.preferencesFile = content.Root() / "prefs.json";
    options.echoLog = false;
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The stores are static and outlive the engine, so each iteration has to empty them to
        // start from the same state.
        lumo::ResUtils::ResetStores();
        auto engine = std::make_unique<engine::Engine>(options);
        Host* host = engine->GetScene().CreateObject("GE")->AddComponent<Host>();
        state.ResumeTiming();
        host->Boot();
        int n = 0;
        // The frame limit turns a loading that never ends into a reported error, where the
        // benchmark would otherwise hang.
        while (!host->finished && n < 100000) {
            engine->Frame(engine::Engine::kHeadlessStep);
            ++n;
        }
        // Overwritten each time round, so the counter shows the last iteration's frame count, not
        // a sum or an average.
        frames = n;
        state.PauseTiming();
        if (!host->finished) state.SkipWithError("the loading did not end");
        // Measured while the stores are still full, before the next iteration's reset or the final
        // one empties them.
        state.counters["bytes_held"] = BytesHeld();
        state.counters["sounds"] = static_cast<double>(lumo::SFXConfig::sfx.size());
        state.counters["scripts"] = static_cast<double>(lumo::DialogueConfig::dialogues.size());
        // Destroyed while the clock is paused, so teardown is not charged to the loading; host
        // must not be used after this.
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["peak_rss_kB"] = PeakResidentKb();
    // Releases the last iteration's content, so that it does not stay loaded for benchmarks that
    // run later in the same process.
    lumo::ResUtils::ResetStores();
}
BENCHMARK(BM_StartupLoadingTenfoldContent)->Unit(benchmark::kMillisecond);

}  // namespace
