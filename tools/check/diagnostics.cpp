/*
 * Gathers the findings of all passes and turns them into text or JSON. Error and Warning only
 * append, so passes may report in any order and more than once. Sorted then makes an ordered copy
 * without duplicates, and the two formatters print whatever list they are given, in its order.
 */
#include "tools/check/diagnostics.h"

#include <algorithm>
#include <functional>
#include <tuple>

#include <nlohmann/json.hpp>

namespace lumo::check {
namespace {

const char* Word(Severity s) {
    return s == Severity::Error ? "error" : "warning";
}

std::string Counted(int n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

}  // namespace

void Diagnostics::Error(std::string file, int line, std::string reason) {
    all_.push_back({std::move(file), line, Severity::Error, std::move(reason)});
}

void Diagnostics::Warning(std::string file, int line, std::string reason) {
    all_.push_back({std::move(file), line, Severity::Warning, std::move(reason)});
}

std::vector<Diagnostic> Diagnostics::Sorted() const {
    std::vector<Diagnostic> sorted = all_;
    // The comparison with Warning is false for errors, and false sorts first; the enum's own order
    // would put warnings first. std::cref spares copying the strings at each comparison.
    auto key = [](const Diagnostic& d) {
        // Errors before warnings on the same line.
        return std::make_tuple(std::cref(d.file), d.line, d.severity == Severity::Warning,
                               std::cref(d.reason));
    };
    std::sort(sorted.begin(), sorted.end(),
              [&](const Diagnostic& a, const Diagnostic& b) { return key(a) < key(b); });
    // unique drops only neighbours, so it needs the sort, whose key covers all four fields and
    // brings equal findings together.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    return sorted;
}

// Counts after duplicates are gone, so the figure agrees with FormatText on the sorted list.
int Diagnostics::Count(Severity severity) const {
    const auto sorted = Sorted();
    return static_cast<int>(std::count_if(
        sorted.begin(), sorted.end(), [&](const Diagnostic& d) { return d.severity == severity; }));
}

std::string FormatText(const std::vector<Diagnostic>& found) {
    std::string out;
    int errors = 0, warnings = 0;
    for (const Diagnostic& d : found) {
        out += d.file;
        // Appended piece by piece: ":" + std::to_string(...) draws a false -Wrestrict warning
        // from GCC 12 at -O3.
        if (d.line > 0) {
            out += ':';
            out += std::to_string(d.line);
        }
        out += std::string(": ") + Word(d.severity) + ": " + d.reason + "\n";
        (d.severity == Severity::Error ? errors : warnings)++;
    }
    out += Counted(errors, "error") + ", " + Counted(warnings, "warning") + "\n";
    return out;
}

// Unlike the text form, this keeps a line of 0. No findings give an empty array.
std::string FormatJson(const std::vector<Diagnostic>& found) {
    nlohmann::json list = nlohmann::json::array();
    for (const Diagnostic& d : found)
        list.push_back({{"file", d.file},
                        {"line", d.line},
                        {"severity", Word(d.severity)},
                        {"reason", d.reason}});
    return list.dump(2) + "\n";
}

}  // namespace lumo::check
