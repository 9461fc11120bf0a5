#pragma once

// The main window's stored layout: every control in creation order, with its parent, position,
// size and initial text, and the Tab cycle.

#include <QFont>

class QWidget;

namespace zentrel {

enum class ControlKind { Button, Panel, Edit, Label, Picture, Chart, Memo };

struct ControlLayout {
  const char* name;
  ControlKind kind;
  const char* parent;  // nullptr: the window itself
  int left;
  int top;
  int width;  // for a label: the width its caption takes in the layout's own font
  int height;
  const char* text;
};

inline constexpr const char* kCaption = "Zentrel";
inline constexpr int kLeft = 259;
inline constexpr int kTop = 124;
inline constexpr int kClientWidth = 913;
inline constexpr int kClientHeight = 543;

// The layout's captions were measured in a narrow face. `font` at the largest size (down to
// kSmallestPointSize) in which every caption ends short of the edit box of its row.
inline constexpr double kSmallestPointSize = 6.0;
QFont layout_font(QFont font);

// Creates the window's controls, each named after its entry (objectName), in the order of the
// layout, so that later siblings lie in front of earlier ones; then sets the Tab cycle.
void build_controls(QWidget* window);

}  // namespace zentrel
