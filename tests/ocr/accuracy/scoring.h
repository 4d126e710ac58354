#pragma once

#include <QString>

// How a reading is scored against the text that was printed. Both are first brought to one form: compatibility
// characters and look-alike quotes, dashes and Romanian commas made one, Arabic vowel marks and the tatweel dropped,
// words that a hyphen broke at a line's end joined, and runs of white space made one space (none at all in text
// without spaces between words).
namespace pg::test {

struct Score {
    long right = 0;
    long total = 0;

    double percent() const { return total == 0 ? 0 : 100.0 * static_cast<double>(right) / static_cast<double>(total); }
    Score& operator+=(const Score& other) {
        right += other.right, total += other.total;
        return *this;
    }
};

QString normalised(const QString& text, bool unspaced);

// Characters right: the length of the true text less the edit distance to the reading, at least none.
Score score_page(const QString& truth, const QString& reading, bool unspaced);

// One right of one when the phrase read at a point is the word there, ignoring case and the punctuation around it.
// In text without spaces it need only be a piece of the line that covers the character under the point.
Score score_point(const QString& word, const QString& line, int covered, const QString& reading, bool unspaced);

}  // namespace pg::test
