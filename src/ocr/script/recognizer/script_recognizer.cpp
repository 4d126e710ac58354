/*
 * Turns the image of one line into character records by running a profile's passes over a context
 * made afresh for each reading. Loading binds profile, model and word list into one constant block
 * that copies of a recogniser share, and all that changes during a reading stays in its context. A
 * line that a pass rejects may be read once more at double size, its boxes then brought back to
 * the scale of the image given.
 */
#include "ocr/script/recognizer/script_recognizer.h"

#include <algorithm>
#include <atomic>

#include "ocr/core/language_profile.h"
#include "ocr/lexicon/word_lexicon.h"
#include "ocr/script/classify/recognizer_context.h"
#include "ocr/script/recognizer/script_profiles.h"

namespace pg::ocr::script {
namespace {

constexpr std::string_view kDomain = "ScriptRecognizer";

std::atomic<PassTrace> pass_trace = nullptr;

void tell_trace(PassTrace trace, std::size_t place, const LinePass& pass, const RecognizerContext& context) {
    // Until the classes become codes a glyph has no code, and from then on its code is the reading.
    std::u16string reading;
    for (const GlyphNode& glyph : context.line) reading += glyph.code != 0 ? glyph.code : glyph.character();
    trace(place, pass, reading);
}

Language language_read_for(Language language) {
    return is_cjk(language) ? Language::English : language;
}

ScriptLineResult one_record_a_node(const RecognizerContext& context) {
    ScriptLineResult records;
    for (const GlyphNode& glyph : context.line) records.push_back(char_record(context, glyph, glyph.code));
    return records;
}

// Each pixel becomes a two by two block: columns 6 and 7 of the large image both take column 3 of
// the small one.
GlyphBitmap doubled(const GlyphBitmap& image) {
    GlyphBitmap large(2 * image.width(), 2 * image.height());
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x) large.set_ink(x, y, image.is_ink(x / 2, y / 2));
    return large;
}

// Undoes the doubling for inclusive edges: a box over columns 3 to 5 is found at 6 to 11, and
// whole-number division gives 3 and 5 again.
void halve_boxes(ScriptLineResult& records) {
    for (ScriptCharRecord& record : records)
        for (int* edge : {&record.left, &record.right, &record.top, &record.bottom}) *edge /= 2;
}

}  // namespace

struct ScriptRecognizer::Data {
    const ScriptProfile& profile;
    Language language;
    ClassModel model;
    WordLexicon lexicon;

    std::optional<ScriptLineResult> read(GlyphBitmap image, CharacterSets mode, int scale) const {
        RecognizerContext context{.profile = profile,
                                  .classes = model.classes,
                                  .language = language,
                                  .classifier = {model, language, mode},
                                  .lexicon = &lexicon,
                                  .image = std::move(image),
                                  .scale = scale};
        // Loaded once, so that a change of trace halfway through a line does not split its passes
        // between two functions.
        const PassTrace trace = pass_trace.load(std::memory_order_relaxed);
        for (std::size_t place = 0; place < profile.passes.size(); ++place) {
            const LinePass& pass = profile.passes[place];
            // The first pass to fail ends the reading, and no records are written from the
            // half-treated line.
            if (!pass(context)) return std::nullopt;
            if (trace) tell_trace(trace, place, pass, context);
        }

        ScriptLineResult records = profile.write_records ? profile.write_records(context) : one_record_a_node(context);
        // The smaller of the two sizes is taken so that this only cuts a long line and never pads
        // a short one with empty records.
        records.resize(std::min(records.size(), profile.most_records));
        return records;
    }
};

void trace_passes(PassTrace trace) {
    pass_trace.store(trace, std::memory_order_relaxed);
}

Result<ScriptRecognizer> ScriptRecognizer::load(Language language, const std::filesystem::path& data_directory) {
    const LanguageProfile* info = language_info(language_read_for(language));
    const ScriptProfile* profile = info ? script_profile(info->script) : nullptr;
    if (!profile) return fail(kDomain, kParameterInvalidity, "No recogniser reads this language");
    return load(language, data_directory, *profile);
}

Result<ScriptRecognizer> ScriptRecognizer::load(Language language, const std::filesystem::path& data_directory,
                                                const ScriptProfile& profile) {
    // Repeated here because callers may come with their own profile; a language already mapped
    // stays as it is.
    language = language_read_for(language);
    auto model = load_model(profile, data_directory);
    if (!model) return fail(model.error());
    auto lexicon = WordLexicon::load(data_directory, language);
    if (!lexicon) return fail(lexicon.error());
    return ScriptRecognizer(
        std::make_shared<const Data>(Data{profile, language, std::move(*model), std::move(*lexicon)}));
}

Language ScriptRecognizer::language() const {
    return data_->language;
}

std::optional<ScriptLineResult> ScriptRecognizer::recognize(const DibImage& line, CharacterSets mode, int scale) const {
    if (line.empty() || !line.is_binary()) return std::nullopt;
    auto records = data_->read(unpacked(line), mode, scale);
    // Only a rejected line is tried again; an empty list of records counts as read.
    if (records || !data_->profile.retries_doubled) return records;
    // The passes start over from the first on a new context, and a trace hears places from 0
    // again.
    records = data_->read(doubled(unpacked(line)), mode, 2 * scale);
    if (records) halve_boxes(*records);
    return records;
}

std::u16string text_of(const ScriptLineResult& records) {
    std::u16string text;
    for (const ScriptCharRecord& record : records) text += record.character;
    return text;
}

}  // namespace pg::ocr::script
