#pragma once
// A renderer that draws nothing and records what it was asked, for tests of when and how the
// engine draws (frames, batches, uploads) without looking at pixels.

#include <vector>

#include "engine/platform/platform.h"

namespace lumo::test {

class RecordingRenderer final : public engine::platform::Renderer {
  public:
    struct Draw {
        engine::platform::TextureId texture = 0;
        int vertices = 0;
        int indices = 0;
    };

    engine::platform::TextureId CreateTexture(int, int, const std::uint8_t*) override {
        ++created;
        return next++;
    }
    void UpdateTexture(engine::platform::TextureId, int, int, int, int,
                       const std::uint8_t*) override {
        ++updated;
    }
    void DestroyTexture(engine::platform::TextureId) override { ++destroyed; }
    engine::platform::Size OutputSize() const override { return size; }
    void BeginFrame(engine::Color) override {
        ++frames;
        draws.clear();
    }
    void SetClip(const engine::Rect&) override {}
    void DrawTriangles(engine::platform::TextureId texture, const engine::platform::Vertex*,
                       int vertexCount, const int*, int indexCount) override {
        draws.push_back({texture, vertexCount, indexCount});
    }
    void Present() override { ++presents; }
    bool ReadPixels(std::vector<std::uint8_t>&, engine::platform::Size&) override { return false; }

    engine::platform::Size size{1280, 720};
    int frames = 0, presents = 0, created = 0, updated = 0, destroyed = 0;
    std::vector<Draw> draws;  // of the last frame
    engine::platform::TextureId next = 1;
};

}  // namespace lumo::test
