// Which OpenGL renderer strings count as rasterising on the CPU, and what the automatic choice
// reads from Mesa's own switches before loading any OpenGL.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/sdl/window_renderer_choice.h"

namespace engine::platform {
namespace {

TEST(WindowRendererChoice, SoftwareRasterisersAreToldFromGraphicsCards) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // Single words can mislead: a graphics card's string may also contain "LLVM", "Mesa" or
    // "SSE2", as the last cases show. An empty string does not count as software.
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Mesa X11 swrast", true}, Case{"Apple Software Renderer", true},
                          Case{"GDI Generic", true}, Case{"GDI Generic Software Rasterizer", true},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                          Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
                          Case{"NVIDIA GeForce GTX 1060/PCIe/SSE2", false}, Case{"", false}}) {
        EXPECT_EQ(NamesSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
    }
}

TEST(WindowRendererChoice, ParsesTheCommandLineWords) {
    EXPECT_EQ(ParseRendererChoice("auto"), RendererChoice::Auto);
    EXPECT_EQ(ParseRendererChoice("gl"), RendererChoice::Gl);
    EXPECT_EQ(ParseRendererChoice("cpu"), RendererChoice::Cpu);
    // The words are matched in lower case only, and anything else gives no choice rather than a
    // default.
    EXPECT_EQ(ParseRendererChoice("CPU"), std::nullopt);
    EXPECT_EQ(ParseRendererChoice(""), std::nullopt);
}

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        // A variable that was unset leaves old_ empty, which differs from one set to an empty
        // string.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, at the end of its own life.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive this object; the string literals used
    // here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(WindowRendererChoice, MesaForcedToSoftwareMeansNoGraphicsCard) {
    struct Case {
        const char* name;
        const char* value;
        bool softwareOnly;
    };
    for (const Case& c :
         {Case{"LIBGL_ALWAYS_SOFTWARE", "1", true}, Case{"LIBGL_ALWAYS_SOFTWARE", "true", true},
          Case{"LIBGL_ALWAYS_SOFTWARE", "0", false}, Case{"LIBGL_ALWAYS_SOFTWARE", "", false},
          Case{"GALLIUM_DRIVER", "llvmpipe", true}, Case{"GALLIUM_DRIVER", "softpipe", true},
          Case{"GALLIUM_DRIVER", "radeonsi", false}}) {
        // Lives for one pass of the loop, so each case starts from the environment the test was
        // given. It needs a name, as an unnamed temporary would restore the variable at once.
        const ScopedEnv forced(c.name, c.value);
        // No window: only the environment can tell.
        const GlOutlook outlook = LookAtWindowGl(nullptr);
        EXPECT_EQ(outlook.softwareOnly, c.softwareOnly) << c.name << "=" << c.value;
        // A reason is expected with either answer, not just when software is forced.
        EXPECT_FALSE(outlook.reason.empty());
    }
}

}  // namespace
}  // namespace engine::platform
