#include "engine/core/log.h"

#include <cstdio>

namespace engine {

void Log::Write(std::string_view line) {
    if (echo_) {
        // One fwrite per line keeps a message whole even when stderr is shared
        // with another process's output.
        std::string text(line);
        text.push_back('\n');
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fflush(stderr);
    }
    if (capture_) captured_.emplace_back(line);
}

}  // namespace engine
