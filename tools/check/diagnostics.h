#pragma once
// What the content checker found, one finding a line in the form compilers use, so that editors
// can jump to it: "path:LINE: error: reason". Paths are relative to the content folder; a line of
// 0 stands for the file as a whole and is left out of the text.

#include <string>
#include <vector>

namespace lumo::check {

enum class Severity { Warning, Error };

struct Diagnostic {
    std::string file;
    int line = 0;
    Severity severity = Severity::Error;
    std::string reason;
    bool operator==(const Diagnostic&) const = default;
};

class Diagnostics {
  public:
    void Error(std::string file, int line, std::string reason);
    void Warning(std::string file, int line, std::string reason);

    // Sorted by file, then line, then severity and reason; a finding reported twice shows once.
    std::vector<Diagnostic> Sorted() const;
    int Count(Severity severity) const;

  private:
    std::vector<Diagnostic> all_;
};

// One line per finding, then the counts ("2 errors, 1 warning").
std::string FormatText(const std::vector<Diagnostic>& found);
std::string FormatJson(const std::vector<Diagnostic>& found);

}  // namespace lumo::check
