#include "engine/prefs/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr int kFormatVersion = 1;

bool FitsInFloat(double value) {
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

// Checks the whole document before anything is taken from it, so a file that
// is damaged anywhere reads as empty rather than half-loaded.
bool HasExpectedShape(const Json& document) {
    if (!document.is_object()) return false;
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || *version != kFormatVersion)
        return false;
    const auto floats = document.find("floats");
    const auto strings = document.find("strings");
    if (floats == document.end() || !floats->is_object()) return false;
    if (strings == document.end() || !strings->is_object()) return false;
    for (const auto& [key, value] : floats->items()) {
        if (!value.is_number() || !FitsInFloat(value.get<double>())) return false;
        if (strings->contains(key)) return false;
    }
    for (const auto& [key, value] : strings->items()) {
        if (!value.is_string()) return false;
    }
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a file system that cannot sync folders
// loses nothing but that guarantee, so failures here are not reported.
void SyncFolder(const fs::path& folder) {
    const fs::path target = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

Preferences::Preferences(fs::path file, Log& log) : file_(std::move(file)), log_(log) {}

void Preferences::Load() {
    values_.clear();
    std::error_code error;
    const fs::file_status status = fs::status(file_, error);
    if (status.type() == fs::file_type::not_found) return;
    if (error || status.type() != fs::file_type::regular) return Damaged("not a readable file");

    std::ifstream in(file_, std::ios::binary);
    if (!in) return Damaged("not a readable file");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return Damaged("not a readable file");

    const Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return Damaged("not valid JSON");
    if (!HasExpectedShape(document)) return Damaged("unexpected content");

    for (const auto& [key, value] : document["floats"].items()) {
        values_[key] = static_cast<float>(value.get<double>());
    }
    for (const auto& [key, value] : document["strings"].items()) {
        values_[key] = value.get<std::string>();
    }
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* value = std::get_if<float>(&it->second);
    return value ? *value : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log_.Write("preference not set (not a finite number): " + std::string(key));
        return;
    }
    values_.insert_or_assign(std::string(key), value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void Preferences::DeleteAll() {
    values_.clear();
}

bool Preferences::Save() const {
    Json floats = Json::object();
    Json strings = Json::object();
    for (const auto& [key, value] : values_) {
        if (const float* number = std::get_if<float>(&value)) {
            floats[key] = static_cast<double>(*number);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    const Json document = {{"version", kFormatVersion}, {"floats", floats}, {"strings", strings}};
    const std::string text =
        document.dump(2, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace) + "\n";

    std::error_code error;
    const fs::path folder = file_.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, error);
        if (error) return SaveFailed(error.message());
    }

    const fs::path temp = TempPathFor(file_);
    // A temporary file left by a crash is removed first, and O_EXCL then
    // makes sure we write a fresh file of our own, never through a link.
    if (fs::symlink_status(temp, error).type() != fs::file_type::directory) {
        fs::remove(temp, error);
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return SaveFailed(std::strerror(errno));

    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        fs::remove(temp, error);
        return SaveFailed(std::strerror(written ? errno : writeErrno));
    }

    fs::rename(temp, file_, error);
    if (error) {
        const std::string reason = error.message();
        fs::remove(temp, error);
        return SaveFailed(reason);
    }
    SyncFolder(folder);
    return true;
}

fs::path Preferences::TempPathFor(const fs::path& file) {
    fs::path temp = file;
    temp += ".tmp";
    return temp;
}

void Preferences::Damaged(std::string_view reason) {
    values_.clear();
    log_.Write("preferences damaged (" + std::string(reason) +
               "), starting empty: " + file_.string());
}

bool Preferences::SaveFailed(std::string_view reason) const {
    log_.Write("preferences not saved (" + std::string(reason) + "): " + file_.string());
    return false;
}

fs::path DefaultPreferencesPath(const char* xdgDataHome, const char* home) {
    const auto usable = [](const char* value) {
        return value != nullptr && *value != '\0' && fs::path(value).is_absolute();
    };
    if (usable(xdgDataHome)) return fs::path(xdgDataHome) / "lumo" / "preferences.json";
    if (usable(home)) return fs::path(home) / ".local" / "share" / "lumo" / "preferences.json";
    return fs::path(".") / "lumo-preferences.json";
}

fs::path DefaultPreferencesPath() {
    return DefaultPreferencesPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace engine
