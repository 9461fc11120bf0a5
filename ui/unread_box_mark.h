#pragma once

// The mark of a parameter box whose text the batch cannot read: the window still runs with 0 for
// it, as it always has, but a red frame and a tooltip say so while the text stands. A box whose
// text reads is left exactly as it was built, so that it looks the same to the pixel.

#include <QString>

#include "batch/parameter_table.h"

class QLineEdit;

namespace zentrel {

// The tooltip of a marked box.
QString unread_box_tip();

// Marks `box` now and whenever its text changes, reading it as the batch reads `parameter`'s.
void mark_unread_box(QLineEdit* box, Parameter parameter);

// Whether `box` carries the mark.
bool box_marked_unread(const QLineEdit* box);

}  // namespace zentrel
