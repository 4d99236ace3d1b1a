#pragma once
// Where a question group puts its answers: one column of equal rows under the frame caption.

#include <vector>

namespace hookelab {

// A rectangle in the group's own coordinates.
struct RowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const RowRect&) const = default;
};

// The rows of `count` answers in a group of `width` × `height` px whose font has a line height
// of `lineHeight` px. The space below the caption is shared out evenly, and the remainder is
// split above and below the column. A group too small for its answers gets empty rows rather
// than negative ones; no answers give no rows.
std::vector<RowRect> answerRows(int width, int height, int lineHeight, int count);

} // namespace hookelab
