#pragma once
// How the help window shares its width between the topic tree and the text pane when the bar
// between them is dragged. All values are pixels of the window's client area.

namespace tavelin {

inline constexpr int kDividerBarWidth = 12; // 180 twips

struct DividerLayout {
    int treeWidth = 0;
    int barLeft = 0;
    int textLeft = 0;
    int textWidth = 0;
    friend bool operator==(const DividerLayout &, const DividerLayout &) = default;
};

// The bar right of the tree and the text pane from the bar to the right edge; the tree width is
// kept within 0..clientWidth - bar, so neither width goes below zero.
DividerLayout LayoutForTreeWidth(int treeWidth, int clientWidth);

// The pointer at x over the tree: the tree ends at the pointer; at or left of its left edge nothing moves.
DividerLayout DragOverTree(const DividerLayout &layout, int x, int clientWidth);

// The pointer at x over the text pane: the tree grows by the pointer's distance from the pane's left edge.
DividerLayout DragOverText(const DividerLayout &layout, int x, int clientWidth);

} // namespace tavelin
