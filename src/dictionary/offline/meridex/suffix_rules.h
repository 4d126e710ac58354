#pragma once

#include <string>
#include <vector>

namespace pg::meridex {

// The stems that an English word in capitals may be an inflection of, in the order in which they are to be tried.
std::vector<std::string> stemCandidates(const std::string& word);

}  // namespace pg::meridex
