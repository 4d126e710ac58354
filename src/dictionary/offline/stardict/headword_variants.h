#pragma once

#include <QString>

#include "base/result.h"

namespace pg::stardict {

// Some dictionaries list the spellings of one word in one headword, parted by commas ("fazeta,faseta"; a headword
// whose parts hold blanks is a phrase, and stays one). Writes to
// `target` a copy of the `.idx` file `source` in which each spelling is also a headword of its own, pointing at the
// same definition; the headword as it stands is kept. Answers the number of headwords added: with none, nothing is
// written and `source` serves as it is. A file that ends inside an entry is copied whole, for the conversion to judge.
// Any thread.
Result<qint64> writeIndexWithVariants(const QString& source, const QString& target);

}  // namespace pg::stardict
