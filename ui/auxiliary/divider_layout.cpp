/*
 * Computes pane positions from a wanted tree width; both drag functions only turn the pointer's x
 * into that width.
 */
#include "divider_layout.h"

#include <algorithm>

namespace tavelin {

DividerLayout LayoutForTreeWidth(int treeWidth, int clientWidth) {
    const int widest = std::max(0, clientWidth - kDividerBarWidth);
    // With a client width of 100, a wanted 120 becomes 88 and the text pane gets 0.
    const int tree = std::clamp(treeWidth, 0, widest);
    return {tree, tree, tree + kDividerBarWidth, std::max(0, clientWidth - tree - kDividerBarWidth)};
}

DividerLayout DragOverTree(const DividerLayout &layout, int x, int clientWidth) {
    return x > 0 ? LayoutForTreeWidth(x, clientWidth) : layout;
}

DividerLayout DragOverText(const DividerLayout &layout, int x, int clientWidth) {
    return LayoutForTreeWidth(layout.treeWidth + x, clientWidth);
}

} // namespace tavelin
