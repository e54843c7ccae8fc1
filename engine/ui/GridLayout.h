#pragma once
// Places the children of its object in rows and columns of equal cells: a list is one
// column (or one row), a level picker's page is 5 x 3. Each child's RectLayout is set to its
// cell, filled row by row; inactive children take no cell, so hiding an entry closes the gap.
// The UiSystem arranges every grid once a frame before drawing; arrange() does it at once.
// Canvas units throughout, like RectLayout.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vx {

class GridLayout : public Component {
 public:
  enum class Align { Start, Center };

  // Cells a row; 0 puts every child in one row.
  int columns() const { return columns_; }
  void setColumns(int n) { columns_ = n < 0 ? 0 : n; }
  Vec2 cellSize() const { return cell_; }
  void setCellSize(Vec2 units) { cell_ = units; }
  Vec2 spacing() const { return spacing_; }
  void setSpacing(Vec2 units) { spacing_ = units; }
  // From the grid's edge to the first cell (Start), or the block's shift from the middle (Center).
  Vec2 padding() const { return padding_; }
  void setPadding(Vec2 units) { padding_ = units; }
  // Where the block of cells sits in the grid's rectangle, across and down.
  void setAlign(Align across, Align down) { alignX_ = across; alignY_ = down; }

  // Cell of the n-th placed child: column and row.
  struct Cell { int column = 0, row = 0; };
  Cell cellOf(int index, int count) const;
  // Sets the children's layouts now.
  void arrange();

 protected:
  void attached() override;

 private:
  int columns_ = 1;
  Vec2 cell_{200, 60};
  Vec2 spacing_{10, 10};
  Vec2 padding_{0, 0};
  Align alignX_ = Align::Center, alignY_ = Align::Center;
};

}  // namespace vx
