/*
 * Plugs the Korean line reader into the common line post-processor. A line's segments are trimmed
 * if the picture is a low band, then cut and read, and the resulting words are checked against the
 * phrase dictionary.
 */
#include "ocr/cjk/korean/korean_recognizer.h"

#include <utility>

#include "ocr/cjk/korean/korean_line.h"
#include "ocr/cjk/korean/korean_stages.h"

namespace pg::ocr::cjk {
namespace {

constexpr int kLongestCorrectedWord = 12;

}  // namespace

Result<std::unique_ptr<CjkLinePostProcessor>> KoreanRecognizer::load(const std::filesystem::path& data_directory,
                                                                     PhraseDictionary phrases, CodePageTables tables) {
    auto data = LanguageData::load(data_directory, CharacterSet::Korean, std::move(phrases), std::move(tables));
    if (!data) return fail(data.error());
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<CjkLinePostProcessor>(new KoreanRecognizer(std::move(*data)));
}

void KoreanRecognizer::prepare(LineSource& source) const {
    if (source.image.page().height() <= kTallestBand) trim_ink_below_the_line(source.image, source.segments);
}

LineCharacters KoreanRecognizer::read_characters(LineSource source, const BoxReader& reader) const {
    // The line keeps a reference to the reader, but lives only for this call.
    KoreanLine line(std::move(source), reader);
    return read_korean_line(line, data().classifier.file());
}

void KoreanRecognizer::correct(LineCharacters& characters) const {
    const auto parts_words = [this](const Glyph& glyph) {
        return PhraseDictionary::isOutsidePhraseScripts(data().tables.to_phrase_unicode(glyph.code()));
    };
    // Each round skips the glyphs that part words and then takes the run up to the next such
    // glyph. Runs of 2 to 12 characters are corrected; one of 13 is left as read. After trailing
    // separators the run is empty and the loop ends.
    for (auto end = characters.begin(); end != characters.end();) {
        const auto start = std::find_if_not(end, characters.end(), parts_words);
        end = std::find_if(start, characters.end(), parts_words);
        if (end - start >= 2 && end - start <= kLongestCorrectedWord)
            correct_phrases({start, end}, data().phrases, data().tables);
    }
}

}  // namespace pg::ocr::cjk
