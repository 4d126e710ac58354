/*
 * Proposes base forms for an inflected English word by cutting or replacing its ending, without
 * checking that the results are words. The first matching ending picks one rule group, and each
 * group appends its guesses in the order in which they are to be tried. Doubled consonants and
 * changed vowels are handled by extra guesses after the plain cut. A word shorter than three
 * letters, or one with no known ending, gives an empty list.
 */
#include "dictionary/offline/meridex/suffix_rules.h"

namespace pg::meridex {
namespace {

// Keeps a reference to the word, which must outlive the object. The search moves the list out, so
// it is callable on a temporary only and serves for one use.
class Stems {
public:
    explicit Stems(const std::string& word) : word_(word) {}

    std::vector<std::string> find() && {
        const std::size_t length = word_.size();
        if (length < 3) return {};
        // The final S is tested first, so "SETTINGS" is handled as a plural, which then passes its
        // gerund part on.
        if (word_.ends_with('S'))
            ofPlural();
        else if (length >= 5 && word_.ends_with("ING"))
            ofGerund(3);
        else if (word_.ends_with("MEN"))
            add(3, "MAN");
        else if (length >= 4 && word_.ends_with("ED"))
            ofPast();
        else if (length >= 4 && word_.ends_with("ER"))
            ofComparative();
        else if (length >= 4 && word_.ends_with("ST"))
            ofSuperlative();
        return std::move(stems_);
    }

private:
    // The suffix length must not exceed the word's length.
    void add(std::size_t suffixLength, const char* ending = "") {
        stems_.push_back(word_.substr(0, word_.size() - suffixLength) + ending);
    }

    // Whether the two letters in front of the suffix are the same.
    bool isDoubledBefore(std::size_t suffixLength) const {
        const std::size_t end = word_.size() - suffixLength;
        return word_[end - 1] == word_[end - 2];
    }

    void ofPlural() {
        // These endings are not plurals, so "KINDNESS" yields no stems at all.
        if (word_.ends_with("NESS") || word_.ends_with("LESS")) return;
        add(1);
        const std::size_t length = word_.size();
        if (length < 4) return;
        if (word_.ends_with("ES")) {
            // "BOXES" gives BOXE, then BOX. "WOLVES" goes on to WOLF and WOLFE, and "CITIES" to
            // CITY.
            add(2);
            if (length >= 5 && word_.ends_with("VES")) {
                add(3, "F");
                add(3, "FE");
            } else if (length >= 5 && word_.ends_with("IES")) {
                add(3, "Y");
            }
        } else if (word_[length - 3] == 'X') {
            add(2, "IS");
        } else if (length >= 5 && word_.compare(length - 4, 2, "IC") == 0) {
            stems_.push_back(word_.substr(0, length - 3) + 'X' + word_[length - 2]);
        } else if (length >= 6 && word_.ends_with("INGS")) {
            // The suffix is now four letters long: after SETTING, "SETTINGS" adds SETT, SETTE and
            // SET.
            ofGerund(4);
        }
    }

    // "MAKING" gives MAK and MAKE; "RUNNING" gives RUNN, RUNNE and, through the doubled N, RUN.
    void ofGerund(std::size_t suffixLength) {
        add(suffixLength);
        add(suffixLength, "E");
        if (word_.size() >= suffixLength + 3 && isDoubledBefore(suffixLength)) add(suffixLength + 1);
    }

    // "BAKED" gives BAKE and BAK, "TRIED" ends with TRY, and "STOPPED" ends with STOP.
    void ofPast() {
        add(1);
        add(2);
        if (word_.ends_with("IED"))
            add(3, "Y");
        else if (word_.size() >= 5 && isDoubledBefore(2))
            add(3);
    }

    void ofComparative() {
        add(1);
        ofDegree(2);
    }

    void ofSuperlative() {
        add(2);
        // "LARGEST" already has LARGE from the cut above. The length test keeps short words such
        // as "BEST" from being cut down to one letter.
        if (word_.size() >= 5 && word_.ends_with("EST")) ofDegree(3);
    }

    // "BIGGER", "HAPPIEST", "FARTHER".
    void ofDegree(std::size_t suffixLength) {
        add(suffixLength);
        const std::string_view stem = std::string_view(word_).substr(0, word_.size() - suffixLength);
        // Ensures that the doubling test has its two letters and that short stems are not cut
        // further.
        if (stem.size() < 3) return;
        if (isDoubledBefore(suffixLength))
            add(suffixLength + 1);
        else if (stem.ends_with('I'))
            add(suffixLength + 1, "Y");
        else if (stem.size() >= 4 && stem.ends_with("TH"))
            add(suffixLength + 2);
    }

    const std::string& word_;
    std::vector<std::string> stems_;
};

}  // namespace

std::vector<std::string> stemCandidates(const std::string& word) {
    return Stems(word).find();
}

}  // namespace pg::meridex
