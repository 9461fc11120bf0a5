/*
 * Turns one constant table of controls into the main window's widgets, and picks a font in which
 * the captions have a chance of fitting. The table's captions and default values come from the
 * parameter descriptions. TZentrel_Form first calls layout_font, which needs only the table and
 * font metrics, sets the result on the window, and then calls build_controls. That creates the
 * widgets row by row and links them into the Tab cycle. The objectName given to each control is
 * the one key by which parents, the Tab cycle and the form find it afterwards.
 */
#include "ui/Zentrel_layout.h"

#include <QChartView>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <string_view>

#include "batch/parameter_table.h"

namespace zentrel {

namespace {

using K = ControlKind;

// A box's initial text, from the parameter table.
constexpr const char* initial_text(Parameter parameter) {
  // Only the pointer is kept and the length is dropped, so the text in the parameter table must
  // end in a zero byte: QString::fromUtf8 later reads up to it.
  return describe(parameter).default_text.data();
}

// The label beside the parameter's box.
constexpr const char* label(Parameter parameter) {
  return describe(parameter).label.data();
}

// Row order matters twice. Panel1 must come before the rows that name it as parent, and before
// Edit6, Edit7, Edit8 and Chart2, which belong to the window but lie over the panel's area and
// would otherwise be hidden behind it.
constexpr std::array kLayout = {
    ControlLayout{"Run_Button", K::Button, nullptr, 640, 464, 73, 24, "Run"},
    ControlLayout{"Panel1", K::Panel, nullptr, 8, 16, 376, 520, ""},
    ControlLayout{"Edit1", K::Edit, "Panel1", 240, 28, 75, 23, initial_text(Parameter::N_INI)},
    ControlLayout{"Label1", K::Label, "Panel1", 113, 32, 112, 15, label(Parameter::N_INI)},
    ControlLayout{"Label2", K::Label, "Panel1", 136, 8, 73, 15, "PARAMETERS"},
    ControlLayout{"Label3", K::Label, "Panel1", 7, 192, 218, 15, label(Parameter::REP_PROB)},
    ControlLayout{"Edit2", K::Edit, "Panel1", 240, 192, 75, 23, initial_text(Parameter::REP_PROB)},
    ControlLayout{"Label4", K::Label, "Panel1", 34, 112, 188, 15, label(Parameter::SURV_PROB)},
    ControlLayout{"Edit3", K::Edit, "Panel1", 240, 104, 75, 23, initial_text(Parameter::SURV_PROB)},
    ControlLayout{"Label5", K::Label, "Panel1", 146, 56, 76, 15, label(Parameter::MAX_AGE)},
    ControlLayout{"Edit4", K::Edit, "Panel1", 240, 56, 75, 23, initial_text(Parameter::MAX_AGE)},
    ControlLayout{"Label8", K::Label, "Panel1", 188, 136, 37, 15, label(Parameter::ALPHAS)},
    ControlLayout{"Label9", K::Label, "Panel1", 193, 160, 29, 15, label(Parameter::BETAS)},
    ControlLayout{"Edit9", K::Edit, "Panel1", 240, 248, 75, 23, initial_text(Parameter::BETAR)},
    ControlLayout{"Label10", K::Label, "Panel1", 187, 224, 38, 15, label(Parameter::ALPHAR)},
    ControlLayout{"Label11", K::Label, "Panel1", 195, 248, 30, 15, label(Parameter::BETAR)},
    ControlLayout{"Image1", K::Picture, "Panel1", 16, 248, 153, 56, ":/formula.png"},
    ControlLayout{"Exit_Button", K::Button, nullptr, 640, 496, 72, 26, "Exit"},
    ControlLayout{"Abort_Button", K::Button, nullptr, 728, 464, 72, 26, "Abort"},
    ControlLayout{"Chart1", K::Chart, nullptr, 392, 16, 504, 178, ""},
    ControlLayout{"Label7", K::Label, nullptr, 384, 464, 122, 15, label(Parameter::N_SIM)},
    ControlLayout{"Edit5", K::Edit, nullptr, 517, 464, 75, 23, initial_text(Parameter::N_SIM)},
    ControlLayout{"Edit6", K::Edit, nullptr, 248, 152, 75, 23, initial_text(Parameter::ALPHAS)},
    ControlLayout{"Edit7", K::Edit, nullptr, 248, 176, 75, 23, initial_text(Parameter::BETAS)},
    ControlLayout{"Edit8", K::Edit, nullptr, 248, 240, 75, 23, initial_text(Parameter::ALPHAR)},
    ControlLayout{"Chart2", K::Chart, nullptr, 28, 328, 319, 194, ""},
    ControlLayout{"Label12", K::Label, nullptr, 384, 229, 112, 15, "extinction probability"},
    ControlLayout{"Memo1", K::Memo, nullptr, 509, 224, 56, 25, "Memo1"},
};

// The controls that take the focus, in the order Tab visits them.
constexpr std::array<const char*, 13> kTabCycle = {
    "Run_Button",   "Edit1", "Edit2", "Edit3", "Edit4", "Edit9", "Exit_Button",
    "Abort_Button", "Edit5", "Edit6", "Edit7", "Edit8", "Memo1",
};

// The least room between a caption and the edit box of its row.
constexpr int kLabelGap = 4;

// Adds one level of parent only, which is enough while Panel1 itself sits directly in the window.
// Edit1 at (240, 28) in Panel1 at (8, 16) gives (248, 44).
QPoint window_position(const ControlLayout& entry) {
  QPoint position(entry.left, entry.top);
  for (const ControlLayout& other : kLayout)
    if (entry.parent && std::string_view(other.name) == entry.parent)
      position += QPoint(other.left, other.top);
  return position;
}

// How wide a label's caption may be: up to the box of its row, or its layout width if it has
// none.
int caption_room(const ControlLayout& label) {
  // Window coordinates are needed because a label and its box may have different parents. Label8
  // in Panel1 starts at x = 196 and Edit6 in the window at x = 248, so the caption may take 248 -
  // 4 - 196 = 48 pixels.
  const QPoint at = window_position(label);
  int room = label.width;
  for (const ControlLayout& box : kLayout) {
    if (box.kind != K::Edit && box.kind != K::Memo) continue;
    const QPoint box_at = window_position(box);
    // The vertical spans must touch or overlap. Label9 spans 176 to 191, so Edit7 (176 to 199)
    // shares its row, while Edit6 ends at 175 and does not.
    const bool same_row = box_at.y() <= at.y() + label.height && at.y() <= box_at.y() + box.height;
    if (same_row && box_at.x() > at.x()) room = box_at.x() - kLabelGap - at.x();
  }
  return room;
}

// Measures the table's texts rather than widgets, so it works before any control exists.
bool captions_fit(const QFont& font) {
  const QFontMetrics metrics(font);
  for (const ControlLayout& entry : kLayout)
    if (entry.kind == K::Label &&
        metrics.boundingRect(QString::fromUtf8(entry.text)).width() > caption_room(entry))
      return false;
  return true;
}

// The parent owns the new widget. Name and position are left to build_controls, which uses the
// result unchecked, so a new ControlKind needs a case here.
QWidget* create_control(QWidget* parent, const ControlLayout& entry) {
  const QString text = QString::fromUtf8(entry.text);
  switch (entry.kind) {
    case K::Button: {
      auto* button = new QPushButton(text, parent);
      button->setAutoDefault(true);  // Enter clicks the focused button; none is the default
      return button;
    }
    case K::Panel: {
      auto* panel = new QFrame(parent);
      panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
      panel->setLineWidth(1);
      return panel;
    }
    case K::Edit:
      return new QLineEdit(text, parent);
    case K::Label:
      return new QLabel(text, parent);
    case K::Picture: {
      auto* picture = new QLabel(parent);
      // The text is a resource path here, so the form registers the resources before it builds the
      // controls; a path that cannot be loaded leaves the label empty.
      picture->setPixmap(QPixmap(text));
      picture->setScaledContents(true);  // stretched, proportions not kept
      return picture;
    }
    case K::Chart: {
      auto* chart = new QChartView(parent);
      // Keeps the charts from taking the focus by click or Tab, in line with their absence from
      // kTabCycle.
      chart->setFocusPolicy(Qt::NoFocus);
      chart->setFrameShape(QFrame::NoFrame);
      return chart;
    }
    case K::Memo: {
      auto* memo = new QPlainTextEdit(text, parent);
      memo->setReadOnly(true);
      memo->setTabChangesFocus(true);
      memo->setFocusPolicy(Qt::StrongFocus);
      // In a box of 56 by 25 pixels, scroll bars and a wider margin would take the room the single
      // line of text needs.
      memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      memo->document()->setDocumentMargin(2);
      return memo;
    }
  }
  return nullptr;
}

}  // namespace

QFont layout_font(QFont font) {
  // Goes down in half points, 9 to 8.5 and so on, and gives up at the smallest size even if a
  // caption is still too wide. A font sized in pixels reports -1 points, so it comes back
  // unchanged.
  while (!captions_fit(font) && font.pointSizeF() > kSmallestPointSize)
    font.setPointSizeF(font.pointSizeF() - 0.5);
  return font;
}

void build_controls(QWidget* window) {
  for (const ControlLayout& entry : kLayout) {
    // The lookup works because the parent's row has already been built and named.
    QWidget* parent =
        entry.parent ? window->findChild<QWidget*>(QString::fromUtf8(entry.parent)) : window;
    QWidget* control = create_control(parent, entry);
    control->setObjectName(QString::fromUtf8(entry.name));
    // The caption's size depends on the font inherited from the window, so that font must be set
    // before the controls are built.
    if (entry.kind == K::Label) {
      control->adjustSize();  // a label takes the size of its caption and keeps its left edge
      control->move(entry.left, entry.top);
    } else {
      control->setGeometry(entry.left, entry.top, entry.width, entry.height);
    }
  }
  QWidget* previous = nullptr;
  for (const char* name : kTabCycle) {
    auto* control = window->findChild<QWidget*>(QString::fromUtf8(name));
    // Each call places one control right after the one before it, so the pairs must be linked from
    // first to last. Every name in kTabCycle must also be in kLayout, since the lookup's result is
    // used unchecked.
    if (previous) QWidget::setTabOrder(previous, control);
    previous = control;
  }
}

}  // namespace zentrel
