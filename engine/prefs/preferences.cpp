/*
 * Keeps named floats and texts in memory and stores them as one JSON file. Load fills values_
 * through TakeEntries, or through Salvage when the text no longer parses; both pass single entries
 * to TakeFloat and TakeString, which check them and note what they drop. Getters and setters work
 * on memory alone, so a change outlasts the process only after Save. Save completes a temporary
 * file and renames it over the real one, so the earlier file stays whole until then. File trouble
 * ends in the log, and the game goes on with the values it has.
 */
#include "engine/prefs/preferences.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/path_guard.h"

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr int kFormatVersion = 1;

// Checked before narrowing, because converting a double beyond the float range is undefined in
// C++. 1e38 passes, 1e39 does not.
bool FitsInFloat(double value) {
    return std::isfinite(value) && std::fabs(value) <= FLT_MAX;
}

// One write may take only part of the text, so the loop goes on from where it stopped. A call
// interrupted by a signal is tried again; any other error gives up with errno still set.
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
    // A bare file name such as "preferences.json" has an empty parent path, which stands for the
    // current folder.
    const fs::path target = folder.empty() ? fs::path(".") : folder;
    const int fd = ::open(target.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The home folder of the account the game runs as, from the system's account
// records; empty when it has none.
std::string AccountHome() {
    // sysconf answers -1 when the system names no limit, hence the fallback size.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return {};
    // Copied into a string here, because pw_dir points into the local buffer.
    return found->pw_dir;
}

}  // namespace

Preferences::Preferences(fs::path file, Log& log) : file_(std::move(file)), log_(log) {}

// Starts from nothing on each call, so values set but not saved are lost. The preferences can be
// used whatever the file holds; in the worst case they are empty.
void Preferences::Load() {
    values_.clear();
    std::error_code error;
    const fs::file_status status = fs::status(file_, error);
    // No file is the normal state of a first run and is not logged. An empty path ends here as
    // well.
    if (status.type() == fs::file_type::not_found) return;
    // A folder, pipe or device under this name must not be opened as if it were a file.
    if (error || status.type() != fs::file_type::regular) return Unreadable();
    if (IsLargerThan(file_, kMaxFileBytes)) {
        // Nothing of ours is this large; reading it would cost gigabytes. It is moved aside
        // whole rather than copied.
        fs::rename(file_, DamagedCopyPathFor(file_), error);
        log_.Write("preferences damaged (larger than 1 MB), starting empty: " + file_.string() +
                   (error ? "" : "; moved to " + DamagedCopyPathFor(file_).string()));
        return;
    }

    std::ifstream in(file_, std::ios::binary);
    if (!in) return Unreadable();
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return Unreadable();

    std::vector<std::string> dropped;
    std::string damage;
    const Json document = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a failed parse comes back as a discarded value. An empty file lands
    // here too, and Salvage then finds nothing in it.
    if (document.is_discarded()) {
        damage = "not valid JSON";
        Salvage(text, dropped);
    } else if (!document.is_object()) {
        damage = "unexpected content";
    } else {
        TakeEntries(document, damage, dropped);
    }
    // `damage` is about the document as a whole and `dropped` about single entries. Either one is
    // enough to have the file copied aside.
    if (damage.empty() && dropped.empty()) return;
    if (damage.empty()) damage = "entries that do not read";
    // Called after the entries are read, since its log line gives the number that were kept.
    KeepDamagedCopy(damage);
    for (const std::string& entry : dropped) log_.Write("preference dropped: " + entry);
}

// Takes every entry of a document that parsed, dropping each one that is not of its section's
// type or not a finite float.
void Preferences::TakeEntries(const Json& document, std::string& damage,
                              std::vector<std::string>& dropped) {
    // Another version marks the file as damaged, but its sections are still read, so entries that
    // fit are kept.
    const auto version = document.find("version");
    if (version == document.end() || !version->is_number_integer() || *version != kFormatVersion)
        damage = "unexpected content";
    const auto floats = document.find("floats");
    const auto strings = document.find("strings");
    if (floats != document.end() && floats->is_object()) {
        // Floats must be taken before strings: TakeString relies on it when a key is in both
        // sections.
        for (const auto& [key, value] : floats->items()) TakeFloat(key, value, dropped);
    } else {
        damage = "unexpected content";
    }
    if (strings != document.end() && strings->is_object()) {
        for (const auto& [key, value] : strings->items()) TakeString(key, value, dropped);
    } else {
        damage = "unexpected content";
    }
}

void Preferences::TakeFloat(const std::string& key, const Json& value,
                            std::vector<std::string>& dropped) {
    // The type is tested first because get<double> throws on anything that is not a number. Whole
    // numbers are accepted, so 3 is read as 3.0.
    if (!value.is_number() || !FitsInFloat(value.get<double>())) {
        dropped.push_back(key + " (not a finite float)");
        return;
    }
    values_[key] = static_cast<float>(value.get<double>());
}

void Preferences::TakeString(const std::string& key, const Json& value,
                             std::vector<std::string>& dropped) {
    if (!value.is_string()) {
        dropped.push_back(key + " (not a text)");
        return;
    }
    // A key stored under both types keeps the one that was read first, the float.
    if (values_.contains(key)) {
        dropped.push_back(key + " (stored as a float and as a text)");
        return;
    }
    values_[key] = value.get<std::string>();
}

// A file that is no longer JSON (a flipped byte, a cut) is read line by line in the layout Save
// writes -- one entry a line inside the "floats" and "strings" sections -- so that one bad byte
// costs only the entry on its line.
void Preferences::Salvage(const std::string& text, std::vector<std::string>& dropped) {
    enum class Section { None, Floats, Strings };
    Section section = Section::None;
    std::size_t start = 0;
    int lineNo = 0;
    while (start < text.size()) {
        ++lineNo;
        std::size_t end = text.find('\n', start);
        // The last line may lack its newline, above all in a file that was cut short.
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        // The cast matters: isspace is undefined for negative values, which bytes of non-ASCII
        // text can have as plain char.
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.remove_suffix(1);
        // An empty section is written as "floats": {} on one line. It does not end in an opening
        // brace and has no entries to read, so it is passed over.
        if (line.starts_with("\"floats\"") && line.ends_with("{")) {
            section = Section::Floats;
            continue;
        }
        if (line.starts_with("\"strings\"") && line.ends_with("{")) {
            section = Section::Strings;
            continue;
        }
        // Covers both "}" and "}," and so ends a section wherever it stands in the file.
        if (line.starts_with("}")) {
            section = Section::None;
            continue;
        }
        // Lines outside the two sections, such as the version, are skipped without being counted
        // as dropped.
        if (section == Section::None || line.empty()) continue;
        if (line.ends_with(",")) line.remove_suffix(1);
        // Each line is made a document of its own: "volume": 0.5, loses its comma and is parsed as
        // {"volume": 0.5}.
        const Json entry =
            Json::parse("{" + std::string(line) + "}", nullptr, /*allow_exceptions=*/false);
        // Exactly one member is expected. Two entries run together on one line are dropped, as it
        // no longer has the layout Save writes.
        if (entry.is_discarded() || !entry.is_object() || entry.size() != 1) {
            dropped.push_back("line " + std::to_string(lineNo) + " (not readable)");
            continue;
        }
        const auto member = entry.begin();
        if (section == Section::Floats)
            TakeFloat(member.key(), member.value(), dropped);
        else
            TakeString(member.key(), member.value(), dropped);
    }
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // A key that holds a text gives the fallback here, just as a missing key does, although HasKey
    // is true for it.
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
    // JSON has no way to write infinity or NaN. A refused value leaves the one stored earlier in
    // place.
    if (!std::isfinite(value)) {
        log_.Write("preference not set (not a finite number): " + std::string(key));
        return;
    }
    // Replaces the earlier value even if it was a text, so a key has one type at a time.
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
    // DefaultPreferencesPath gives an empty path when it finds no usable folder. The preferences
    // then work in memory only.
    if (file_.empty()) return SaveFailed("no home folder to keep them in");
    Json floats = Json::object();
    Json strings = Json::object();
    for (const auto& [key, value] : values_) {
        if (const float* number = std::get_if<float>(&value)) {
            // Each float is exact as a double, so it reads back unchanged, though 0.1f appears in
            // the file as 0.10000000149011612.
            floats[key] = static_cast<double>(*number);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    const Json document = {{"version", kFormatVersion}, {"floats", floats}, {"strings", strings}};
    // The indented layout, one entry a line, is what Salvage depends on. Bytes that are not valid
    // UTF-8 are replaced, where the default would throw.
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
        // A folder with this name is left alone; the open below then fails and the save is
        // reported as failed.
        fs::remove(temp, error);
    }
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return SaveFailed(std::strerror(errno));

    // The contents must reach the disk before the rename. Otherwise a power cut could leave the
    // final name on an empty or partial file.
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        fs::remove(temp, error);
        return SaveFailed(std::strerror(written ? errno : writeErrno));
    }

    // The rename swaps the files in one step, so a reader finds either the old preferences or the
    // new ones, never a mixture.
    fs::rename(temp, file_, error);
    if (error) {
        // Copied before the cleanup, which reuses `error` and would overwrite the reason.
        const std::string reason = error.message();
        fs::remove(temp, error);
        return SaveFailed(reason);
    }
    SyncFolder(folder);
    ++completedSaves_;
    // Runs only once the new file is in place under its final name.
    if (onSaved_) onSaved_();
    return true;
}

fs::path Preferences::DamagedCopyPathFor(const fs::path& file) {
    fs::path copy = file;
    copy += ".damaged";
    return copy;
}

fs::path Preferences::TempPathFor(const fs::path& file) {
    fs::path temp = file;
    temp += ".tmp";
    return temp;
}

void Preferences::Unreadable() {
    // Also drops anything taken before the reading failed. No copy is made, as the contents could
    // not be read.
    values_.clear();
    log_.Write("preferences damaged (not a readable file), starting empty: " + file_.string());
}

// The damaged file is copied aside before anything overwrites it, so a player (or we) can still
// get back what the reading dropped.
void Preferences::KeepDamagedCopy(std::string_view reason) {
    const fs::path copy = DamagedCopyPathFor(file_);
    std::error_code error;
    // Replaces the copy from an earlier occasion, so only the latest damaged file is kept.
    fs::copy_file(file_, copy, fs::copy_options::overwrite_existing, error);
    log_.Write("preferences damaged (" + std::string(reason) + "), kept " +
               std::to_string(values_.size()) + " entries: " + file_.string() +
               (error ? "; no copy could be made (" + error.message() + ")"
                      : "; copied to " + copy.string()));
}

bool Preferences::SaveFailed(std::string_view reason) const {
    // Only the first failure is logged, so a full disk does not fill the log at every save. The
    // result is false either way, which lets callers return it directly.
    if (saveFailureLogged_) return false;
    saveFailureLogged_ = true;
    std::string line =
        "preferences not saved (" + std::string(reason) + "), playing on without storing";
    if (!file_.empty()) line += ": " + file_.string();
    log_.Write(line);
    return false;
}

fs::path DefaultPreferencesPath(const char* xdgDataHome, const char* home) {
    const auto usable = [](const char* value) {
        // Relative paths are passed over, as they would depend on the folder the game was started
        // from.
        return value != nullptr && *value != '\0' && fs::path(value).is_absolute();
    };
    if (usable(xdgDataHome)) return fs::path(xdgDataHome) / "lumo" / "preferences.json";
    if (usable(home)) return fs::path(home) / ".local" / "share" / "lumo" / "preferences.json";
    return {};
}

fs::path DefaultPreferencesPath() {
    const char* home = std::getenv("HOME");
    // Declared outside the block because `home` may point into it until the call below.
    std::string accountHome;
    if (home == nullptr || *home == '\0') {
        accountHome = AccountHome();
        home = accountHome.c_str();
    }
    return DefaultPreferencesPath(std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace engine
