#pragma once
// The page around the game: the options in its address, what kind of device shows it, storage
// that outlasts the page for the preferences, the frame loop, and the questions the page (and the
// browser test) may ask the running game. The page's half of these lives in lumo_page.js.

#include <functional>
#include <string>
#include <string_view>

namespace engine::platform::web {

// The address's query without its '?' ("first-mode=FillGame&cheat"), as the browser has it.
std::string QueryString();
// A phone or tablet: the primary pointer is a finger.
bool IsTouchDevice();
void RequestPageFullscreen(bool on);
// Why the game cannot start in this page: the browser lacks what it needs (WebGL), or something
// else went wrong (the page's own files).
enum class Failure { NoWebGl, Broken };
// Replaces the loading bar with the player's words for `failure` and the technical `detail` under
// them in small print.
void ShowFailure(Failure failure, const std::string& detail);
// The page's plain "turn the phone" hint over the game.
void ShowUprightHint(bool shown);
// Counts a drawn frame on the page (Module.lumoStats); the first one also takes the loading bar
// away and notes how long the page took to show the game.
void ReportFrameDrawn();
// A named mark on the page's performance timeline, for seeing where the time to the first frame
// goes (the browser test prints them).
void MarkTimeline(const char* name);

// Mounts browser storage (IndexedDB) at `path` and loads what it held from an earlier visit;
// `ready` runs once that is done (loaded false: the storage could not be read, and the folder
// starts empty). Nothing may be read from or written to the folder before then.
void MountLastingFolder(const std::string& path, std::function<void(bool loaded)> ready);
// Copies the folder's files to browser storage now. Saves asked for while one runs are folded
// into one more after it.
void SaveLastingFolder();

// Loads the page afresh once the lasting folder's saves are through: what quitting the game means
// in a browser, which keeps the tab.
void ReloadPageWhenSaved();

// Calls `frame` once per browser animation frame with the seconds since the previous one, from
// now on; the page keeps running after main returns.
void RunFrameLoop(std::function<void(double seconds)> frame);

// What Module.lumoQuery(text) on the page answers.
void AnswerQueries(std::function<std::string(std::string_view question)> answer);

}  // namespace engine::platform::web
