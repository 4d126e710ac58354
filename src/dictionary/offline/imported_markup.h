#pragma once

#include <QString>

// Imported dictionaries come from anywhere, and their definitions may be plain text, markup or a mixture.
namespace pg::markup {

// HTML that can only format text. Tags of formatting are kept, with their harmless attributes; all other markup
// goes, scripts and style sheets with their content; and whatever merely looks like markup, "a < b" or "<adj>", is
// escaped.
QString sanitized(const QString& text);

// The text of such HTML. Line breaks are tags too, so lines run together.
QString withoutTags(const QString& html);

}  // namespace pg::markup
