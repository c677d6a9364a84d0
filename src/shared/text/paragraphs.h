#pragma once

#include <QString>

namespace lumipane {

// A text's paragraphs, each on one line, with a blank line between them: the line breaks inside
// a paragraph of a text file would break the lines again, raggedly, in a box that wraps them.
QString unwrappedParagraphs(const QString &text);

} // namespace lumipane
