#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "ocr/core/code.h"
#include "ocr/script/classify/glyph_classifier.h"
#include "ocr/script/classify/script_traits.h"

namespace pg::ocr::script {

struct RecognizerContext;

// One step in the reading of a line, named for what it decides; the trace of the passes tells the line's reading
// after each by that name. A pass that answers false rejects the line.
class LinePass {
public:
    constexpr LinePass() = default;
    constexpr LinePass(std::string_view name, void (*pass)(RecognizerContext&)) : name_(name), infallible_(pass) {}
    constexpr LinePass(std::string_view name, bool (*pass)(RecognizerContext&)) : name_(name), fallible_(pass) {}

    // The same pass run once more, for the reason given: what the runs before it left for it to find.
    constexpr LinePass again(std::string_view why) const {
        LinePass repeat = *this;
        repeat.why_again_ = why;
        return repeat;
    }

    constexpr std::string_view name() const { return name_; }
    constexpr bool is_repeat() const { return !why_again_.empty(); }
    // Every pass has a name, so only the empty slots of a list have none. (Whether a function's address is null is not
    // a constant in every build: position-independent code leaves function addresses to the loader.)
    constexpr bool is_empty() const { return name_.empty(); }

    bool operator()(RecognizerContext& context) const {
        if (fallible_) return fallible_(context);
        infallible_(context);
        return true;
    }

private:
    std::string_view name_;
    std::string_view why_again_;
    void (*infallible_)(RecognizerContext&) = nullptr;
    bool (*fallible_)(RecognizerContext&) = nullptr;
};

// One character of a recognised line, or a word space. The box is in the line image, with rows from the TOP.
struct ScriptCharRecord {
    char16_t character = u' ';  // in Unicode
    Code code = u' ';           // the same in the language's code page
    int confidence = 0;         // 0 is best and 127 the worst kept match; the profile's `no_confidence` beyond that
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
using ScriptLineResult = std::vector<ScriptCharRecord>;

// All that makes one script's recogniser out of the common parts. What differs inside a shared pass is the script's
// row of traits; what is the script's own content (its classes, its rules of confusion) is in a table beside the pass
// that reads it.
struct ScriptProfile {
    Script script = Script::English;
    const ClassTable& (*classes)() = nullptr;
    std::string_view model;         // a file of the data directory
    std::string_view second_model;  // empty when there is none

    // From the bare line image to glyphs that have their codes.
    std::span<const LinePass> passes;

    // For a script whose glyphs are not one record each; null writes every node's `code`.
    ScriptLineResult (*write_records)(const RecognizerContext&) = nullptr;
    std::size_t most_records = 512;
    int no_confidence = 255;
    // For a script whose passes need strokes of some thickness: a rejected line is tried again at twice the size.
    bool retries_doubled = false;

    const ScriptTraits& traits() const { return script_traits(script); }
};

// Fails, naming the file, when a model is missing, damaged or that of another script.
Result<ClassModel> load_model(const ScriptProfile& profile, const std::filesystem::path& data_directory);

}  // namespace pg::ocr::script
