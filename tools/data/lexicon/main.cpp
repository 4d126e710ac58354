// make-lexicon TAG DIRECTORY [CONVERTED_SOURCE...] writes the word lists or phrase files of one language.

#include <iostream>
#include <stdexcept>

#include "tools/data/lexicon/lists.h"

int main(int argc, char** argv) {
    using namespace pg::data;
    using pg::ocr::Language;

    // argc is tested first, so argv[1] and argv[2] are not read when they are missing. An unknown
    // tag ends in the same usage message.
    const auto language = argc >= 3 ? pg::ocr::language_from_tag(argv[1]) : std::nullopt;
    if (!language) {
        std::cerr << "usage: make-lexicon TAG DIRECTORY [CONVERTED_SOURCE...]\n";
        return 2;
    }
    // With exactly two arguments argv + 3 equals argv + argc, and the span of converted sources is
    // empty.
    const Job job{*language, argv[2], {argv + 3, argv + argc}};
    try {
        switch (job.language) {
            case Language::ChineseTraditional:
            case Language::ChineseSimplified: make_chinese_phrases(job); break;
            case Language::Japanese: make_japanese_phrases(job); break;
            case Language::Korean: make_korean_phrases(job); break;
            case Language::English: make_english_list(job); break;
            default: make_word_list(job); break;
        }
    } catch (const std::exception& error) {
        // A source that read_source cannot open ends here with status 1, distinct from the 2 of
        // wrong usage.
        std::cerr << "make-lexicon: " << error.what() << '\n';
        return 1;
    }
}
