#include "QuestionLayout.h"

#include <algorithm>

namespace hookelab {

std::vector<RowRect> answerRows(int width, int height, int lineHeight, int count) {
    std::vector<RowRect> rows;
    if (count <= 0)
        return rows;
    const int line = std::max(lineHeight, 0);
    // Caption line, one pixel under it and a few for the bottom edge of the frame.
    const int space = std::max(height - line - 5, 0);
    const int rowHeight = space / count;
    const int top = line + 1 + (space % count) / 2;
    const int rowWidth = std::max(width - 10, 0);
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({8, top + i * rowHeight, rowWidth, rowHeight});
    return rows;
}

} // namespace hookelab
