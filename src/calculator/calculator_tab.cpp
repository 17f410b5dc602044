// The calculator tab: display, history and the keypad, the one action
// behind every key, and the keyboard's way to the same keys.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <limits>

#include "calculator/calculator_cues.h"
#include "calculator/calculator_keys.h"
#include "calculator/calculator_session.h"
#include "calculator/key_captions.h"
#include "mirvola.h"
#include "shell/accessibility_ui.h"
#include "shell/dark_palette_ui.h"
#include "shell/narrow_fit_ui.h"
#include "shell/pack_ui.h"

namespace {

enum class KeyClass { Equals, Control, Input };

struct KeyColours {
  QColor fill;
  QColor hover;
};

KeyColours colours_of(KeyClass key_class) {
  using namespace mirvola::dark_palette;
  switch (key_class) {
    case KeyClass::Equals:
      return {kEqualsKey, kEqualsKeyHover};
    case KeyClass::Control:
      return {kControlKey, kControlKeyHover};
    case KeyClass::Input:
      break;
  }
  return {kInputKey, kInputKeyHover};
}

struct KeyEntry {
  char16_t caption;
  const char *name;  // objectName calc_key_<name>; also the key of its spoken name
  int column;
  int row;
  KeyClass key_class;
};

using namespace mirvola::key_caption;

// In creation order; "=" alone spans two columns.
constexpr KeyEntry kKeys[] = {
    {kClear, "clear", 0, 0, KeyClass::Control},
    {kBackspace, "backspace", 1, 0, KeyClass::Control},
    {kPercent, "percent", 2, 0, KeyClass::Control},
    {kDivide, "divide", 3, 0, KeyClass::Input},
    {u'7', "7", 0, 1, KeyClass::Input},
    {u'8', "8", 1, 1, KeyClass::Input},
    {u'9', "9", 2, 1, KeyClass::Input},
    {kTimes, "multiply", 3, 1, KeyClass::Input},
    {u'4', "4", 0, 2, KeyClass::Input},
    {u'5', "5", 1, 2, KeyClass::Input},
    {u'6', "6", 2, 2, KeyClass::Input},
    {kMinus, "minus", 3, 2, KeyClass::Input},
    {u'1', "1", 0, 3, KeyClass::Input},
    {u'2', "2", 1, 3, KeyClass::Input},
    {u'3', "3", 2, 3, KeyClass::Input},
    {kPlus, "plus", 3, 3, KeyClass::Input},
    {u'0', "0", 0, 4, KeyClass::Input},
    {kPoint, "point", 1, 4, KeyClass::Input},
    {kEquals, "equals", 2, 4, KeyClass::Equals},
};

constexpr int kKeypadRows = 5;
constexpr int kKeypadColumns = 4;
// The smallest key that still shows its caption whole with room around it;
// narrow enough for the keypad to fit beside the tab list at 400 px wide.
constexpr int kKeyMinimumHeight = 40;
constexpr int kKeyMinimumWidth = 44;
constexpr int kKeyMargin = 6;
// Past this keys only grow emptier; a taller window lengthens the history.
constexpr int kKeyMaximumHeight = 84;
// Wider than this the keys turn into slabs; the calculator stands centred.
constexpr int kCalculatorMaximumWidth = 720;
// The history shows at least two lines, so the last result stays in sight
// even where the window is short.
constexpr int kHistoryMinimumHeight = 52;

// Places `widget` in one cell of `grid` with outer margins around it, stretched
// across the cell up to the widget's maximum width and centred beyond it.
// Returns the cell, whose margins can change later.
QBoxLayout *place(QGridLayout *grid, QWidget *widget, int row, int column, int column_span,
                  const QMargins &outer) {
  auto *cell = new QHBoxLayout;
  cell->setContentsMargins(outer);
  cell->setSpacing(0);
  if (widget->maximumWidth() < QWIDGETSIZE_MAX) {
    // The widget's share dwarfs the stretches' until it reaches its maximum.
    cell->addStretch(1);
    cell->addWidget(widget, 1000);
    cell->addStretch(1);
  } else {
    cell->addWidget(widget);
  }
  grid->addLayout(cell, row, column, 1, column_span);
  return cell;
}

// The same for a column of widgets `column`, as wide as its widest widget may be.
QBoxLayout *place(QGridLayout *grid, QLayout *column, int row, int column_index, int column_span,
                  const QMargins &outer) {
  auto *cell = new QHBoxLayout;
  cell->setContentsMargins(outer);
  cell->setSpacing(0);
  cell->addStretch(1);
  cell->addLayout(column, 1000);
  cell->addStretch(1);
  grid->addLayout(cell, row, column_index, 1, column_span);
  return cell;
}

// A key of the keypad: a rounded fill in its class's colours, its caption in
// white. A pressed key darkens beyond its hover colour, so a click shows.
class KeyButton : public QPushButton {
 public:
  KeyButton(const QString &caption, KeyColours colours, QWidget *parent)
      : QPushButton(caption, parent), fill_(colours.fill), hover_(colours.hover) {
    setAttribute(Qt::WA_Hover);  // repainted as the mouse comes and goes
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? hover_.darker(135) : underMouse() ? hover_ : fill_);
    painter.drawRoundedRect(QRectF(rect()), kCornerRadius, kCornerRadius);
    painter.setPen(Qt::white);
    draw_caption(painter);
    // Keys take focus from the keyboard only; a light ring inside the edge
    // shows which one Space presses, on every fill colour.
    if (hasFocus()) {
      painter.setPen(QPen(mirvola::dark_palette::kButtonFocusRing, 3));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), kCornerRadius - 1,
                              kCornerRadius - 1);
    }
  }

  virtual void draw_caption(QPainter &painter) {
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
  }

 private:
  static constexpr qreal kCornerRadius = 12;
  QColor fill_;
  QColor hover_;
};

// The key font's "←" is a thin glyph that sits below the digits' middle; this
// key draws its caption as an arrow of the digits' stroke weight, centred.
class BackspaceKey : public KeyButton {
 public:
  using KeyButton::KeyButton;

 protected:
  void draw_caption(QPainter &painter) override {
    const QFontMetricsF metrics(font());
    const qreal half_length = metrics.horizontalAdvance(QStringLiteral("00")) / 2.0;
    const qreal head = metrics.capHeight() / 2.0;
    const QPointF centre = QRectF(rect()).center();
    QPainterPath arrow;
    arrow.moveTo(centre + QPointF(half_length, 0));
    arrow.lineTo(centre - QPointF(half_length, 0));
    arrow.moveTo(centre + QPointF(-half_length + head, -head));
    arrow.lineTo(centre - QPointF(half_length, 0));
    arrow.lineTo(centre + QPointF(-half_length + head, head));
    painter.setPen(QPen(painter.pen().color(), std::max<qreal>(2.0, metrics.capHeight() / 5.5),
                        Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(arrow);
  }
};

// The key of the keypad that covers the cell at `row`, `column`, if any.
const KeyEntry *key_at(int row, int column) {
  for (const KeyEntry &key : kKeys) {
    const int span = key.key_class == KeyClass::Equals ? 2 : 1;
    if (key.row == row && column >= key.column && column < key.column + span) return &key;
  }
  return nullptr;
}

// Where a navigation key moves from `from` on the keypad; `from` itself at an
// edge (the arrows do not wrap) and for any other key.
const KeyEntry *keypad_move(const KeyEntry &from, int key, Qt::KeyboardModifiers modifiers) {
  const int span = from.key_class == KeyClass::Equals ? 2 : 1;
  const bool whole_keypad = modifiers & Qt::ControlModifier;
  const KeyEntry *to = nullptr;
  switch (key) {
    case Qt::Key_Left:
      to = key_at(from.row, from.column - 1);
      break;
    case Qt::Key_Right:
      to = key_at(from.row, from.column + span);
      break;
    case Qt::Key_Up:
      to = key_at(from.row - 1, from.column);
      break;
    case Qt::Key_Down:
      to = key_at(from.row + 1, from.column);
      break;
    case Qt::Key_Home:
      to = whole_keypad ? &kKeys[0] : key_at(from.row, 0);
      break;
    case Qt::Key_End:
      to = whole_keypad ? &kKeys[std::size(kKeys) - 1] : key_at(from.row, kKeypadColumns - 1);
      break;
    default:
      break;
  }
  return to ? to : &from;
}

bool is_navigation(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down ||
         key == Qt::Key_Home || key == Qt::Key_End;
}

// The cue under the display: why a key or a text was not taken, or which
// character the expression holds that is no key; none hides it. A new one is
// heard by screen readers too.
void show_cue(Mirvola &window, const std::optional<mirvola::Cue> &cue, bool told) {
  QLabel *line = window.calc_cue;
  if (!cue) {
    line->hide();
    return;
  }
  const QString said = mirvola::cue_text(window.current_lang, *cue);
  line->setText(said);
  line->show();
  if (told) mirvola::announce(window.calc_display, said);
}

// The display: a read-only line that marks each character typed that is no
// key where it stands, in the cue's colour and underlined, so what was typed
// stays in view until it is erased.
// A class of its own, so that screen readers get the display's own interface
// (below) ahead of Qt's for a line edit.
class CalculatorDisplay : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;

  void set_marked(const QList<mirvola::TextSpan> &spans) {
    if (spans == marked_) return;
    marked_ = spans;
    update();
  }

  // Where character `index` of the text stands, in global coordinates.
  QRect character_rect(int index) const {
    if (index < 0 || index >= text().size()) return {};
    QTextLayout layout(text(), font());
    const QTextLine line = lay_out(layout);
    if (!line.isValid()) return {};
    const qreal left = origin_of(line) + line.cursorToX(index);
    const QRectF box(left, cursorRect().top(), line.cursorToX(index + 1) - line.cursorToX(index),
                     line.height());
    return {mapToGlobal(box.topLeft().toPoint()), box.size().toSize()};
  }

 protected:
  void paintEvent(QPaintEvent *event) override {
    QLineEdit::paintEvent(event);
    if (marked_.isEmpty()) return;
    QTextLayout layout(text(), font());
    const QTextLine line = lay_out(layout);
    if (!line.isValid()) return;
    const QRectF caret(cursorRect());
    const qreal origin = origin_of(line);
    const qreal baseline = caret.top() + line.ascent();

    QStyleOptionFrame frame;
    initStyleOption(&frame);
    QPainter painter(this);
    painter.setClipRect(style()->subElementRect(QStyle::SE_LineEditContents, &frame, this));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor tint = mirvola::dark_palette::kCue;
    tint.setAlpha(80);
    for (const mirvola::TextSpan &span : marked_) {
      const qreal left = origin + line.cursorToX(int(span.start));
      const qreal right = origin + line.cursorToX(int(span.start + span.length));
      const QRectF box(left - 1, caret.top(), right - left + 2, line.height());
      painter.setBrush(tint);
      painter.drawRoundedRect(box, 3, 3);
      painter.setBrush(mirvola::dark_palette::kCue);
      painter.drawRect(QRectF(left - 1, baseline + line.descent() / 2, right - left + 2, 3));
    }
  }

  // Tab onto the display selects its text, and leaving it unselects it. Told
  // apart, before the focus, the selection has Orca say the text once for it
  // and again for the focus, which is said with the selection anyway; and
  // "Text unselected" as focus leaves.
  void focusInEvent(QFocusEvent *event) override {
    mirvola::QuietBuild quiet;
    QLineEdit::focusInEvent(event);
  }
  void focusOutEvent(QFocusEvent *event) override {
    mirvola::QuietBuild quiet;
    QLineEdit::focusOutEvent(event);
  }

 private:
  // The text laid out in one line as the line edit lays it out.
  static QTextLine lay_out(QTextLayout &layout) {
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line;
  }
  // The x of the laid out text's start: the caret, which the line edit places
  // after scrolling and alignment, ties the layout to the widget.
  qreal origin_of(const QTextLine &line) const {
    return QRectF(cursorRect()).center().x() - line.cursorToX(cursorPosition());
  }

  QList<mirvola::TextSpan> marked_;
};

// What screen readers get of the display. Qt 6.4's line edit tells its text
// attributes at each offset as an empty run there; Orca reads a line as the
// text over the runs it is told, which ends one character short: the display
// was heard without its last digit. This one tells the whole text as one run
// and has the rest from the display, as Qt's does.
class DisplayInterface : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit DisplayInterface(CalculatorDisplay *display)
      : QAccessibleWidget(display, QAccessible::EditableText) {}

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = display()->isReadOnly();
    state.editable = !state.readOnly;
    state.selectableText = true;
    return state;
  }
  QString text(QAccessible::Text kind) const override {
    return kind == QAccessible::Value ? display()->text() : QAccessibleWidget::text(kind);
  }

  QString text(int start, int end) const override {
    return start > end ? QString() : display()->text().mid(start, end - start);
  }
  int characterCount() const override { return int(display()->text().size()); }
  QString attributes(int, int *start, int *end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }
  int cursorPosition() const override { return display()->cursorPosition(); }
  void setCursorPosition(int position) override { display()->setCursorPosition(position); }
  // With no selection, the caret, as Qt's line edit tells it.
  void selection(int index, int *start, int *end) const override {
    *start = *end = index == 0 ? display()->cursorPosition() : 0;
    if (index == 0 && display()->hasSelectedText()) {
      *start = display()->selectionStart();
      *end = display()->selectionEnd();
    }
  }
  int selectionCount() const override { return display()->hasSelectedText() ? 1 : 0; }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index == 0) display()->deselect();
  }
  void setSelection(int index, int start, int end) override {
    if (index == 0) display()->setSelection(start, end - start);
  }
  QRect characterRect(int offset) const override { return display()->character_rect(offset); }
  int offsetAtPoint(const QPoint &point) const override {
    return display()->cursorPositionAt(display()->mapFromGlobal(point));
  }
  void scrollToSubstring(int, int end) override { display()->setCursorPosition(end); }

 private:
  CalculatorDisplay *display() const { return static_cast<CalculatorDisplay *>(widget()); }
};

QAccessibleInterface *display_interface(const QString &, QObject *object) {
  auto *display = qobject_cast<CalculatorDisplay *>(object);
  return display ? new DisplayInterface(display) : nullptr;
}

// Interfaces are made once per object: the factory is in place before any display.
void install_display_interface() { QAccessible::installFactory(&display_interface); }
Q_COREAPP_STARTUP_FUNCTION(install_display_interface)

// The history box keeps its newest line in view as the window changes size,
// while its caret is on that line (after every calculation and rebuild). A
// double click on a line, or "Use this result" in its menu, recalls that
// line's result.
class HistoryBox : public QPlainTextEdit {
 public:
  HistoryBox(QWidget *parent, std::function<void(int)> recall, QString use_result)
      : QPlainTextEdit(parent), recall_(std::move(recall)), use_result_(std::move(use_result)) {}

  // The caret to the start of the newest line, and that line to the bottom of the view.
  void show_newest() {
    setTextCursor(QTextCursor(document()->lastBlock()));
    scroll_to_end();
  }

 protected:
  void resizeEvent(QResizeEvent *event) override {
    QPlainTextEdit::resizeEvent(event);
    if (textCursor().block() == document()->lastBlock()) scroll_to_end();
  }

  void mouseDoubleClickEvent(QMouseEvent *event) override {
    const int line = line_at(event->position().toPoint());
    if (event->button() == Qt::LeftButton && line >= 0) {
      recall_(line);
      return;
    }
    QPlainTextEdit::mouseDoubleClickEvent(event);
  }

  // Qt's own menu (Copy, Select All) with "Use this result" for the line
  // under the pointer, or the caret's line when the keyboard opened it.
  void contextMenuEvent(QContextMenuEvent *event) override {
    QMenu *menu = createStandardContextMenu(event->pos());
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const int line = event->reason() == QContextMenuEvent::Mouse ? line_at(event->pos())
                                                                 : textCursor().blockNumber();
    auto *use = new QAction(use_result_, menu);
    use->setObjectName(QStringLiteral("use_result"));
    use->setEnabled(line >= 0 && !document()->isEmpty());
    connect(use, &QAction::triggered, this, [this, line] { recall_(line); });
    QAction *first = menu->actions().value(0);
    menu->insertAction(first, use);
    menu->insertSeparator(first);
    menu->popup(event->globalPos());
  }

 private:
  // The line at `point` of the view; -1 below the last.
  int line_at(QPoint point) const {
    const QTextBlock block = cursorForPosition(point).block();
    const QRectF area = blockBoundingGeometry(block).translated(contentOffset());
    return area.contains(point) ? block.blockNumber() : -1;
  }

  void scroll_to_end() {
    QScrollBar *scroll = verticalScrollBar();
    scroll->setValue(scroll->maximum());
  }

  std::function<void(int)> recall_;
  QString use_result_;
};

// Typed keys anywhere in the calculator tab (keypad, display, history) press
// the calculator's keys, and a character it has no key for is refused with the
// cue; inside the keypad the arrows move between keys and Space presses the
// focused one; in the history Enter recalls the caret's line. The keypad is one Tab stop: only the
// key that last had focus is in the Tab chain. Ctrl+V and the display's menu paste through the same
// keys.
class CalculatorKeyboard : public QObject {
 public:
  CalculatorKeyboard(Mirvola *window, QList<QPushButton *> keys, QObject *parent)
      : QObject(parent), window_(window), keys_(std::move(keys)) {
    window_->calc_display->installEventFilter(this);
    window_->history_text->installEventFilter(this);
    for (QPushButton *key : keys_) key->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::ContextMenu && watched == window_->calc_display) {
      open_display_menu(static_cast<QContextMenuEvent *>(event)->globalPos());
      return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->matches(QKeySequence::Copy)) return copy(watched);
    if (key->matches(QKeySequence::Paste)) {
      paste();
      return true;
    }
    const qsizetype on_key = keys_.indexOf(qobject_cast<QPushButton *>(watched));
    if (on_key >= 0 && is_navigation(key->key())) {
      move_focus(on_key, *keypad_move(kKeys[on_key], key->key(), key->modifiers()));
      return true;
    }
    if (on_key >= 0 && key->key() == Qt::Key_Space) return false;
    if (watched == window_->history_text && recalls(*key)) {
      window_->calc_recall(window_->history_text->textCursor().blockNumber());
      return true;
    }
    const std::optional<mirvola::KeyboardInput> input =
        mirvola::keys_for_key_press(key->key(), key->modifiers(), key->text());
    if (!input) return false;
    if (input->captions.isEmpty()) {
      window_->calc_type(input->typed);
    } else {
      window_->calc_button(input->captions);
    }
    return true;
  }

 private:
  // Enter on a line of the history takes its result; with no line yet it is
  // "=" as elsewhere in the tab.
  bool recalls(const QKeyEvent &key) const {
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           !(key.modifiers() & ~Qt::KeypadModifier) && !window_->history_lines.isEmpty();
  }

  // A paste is taken whole or refused whole; a refused one leaves the
  // expression as it was.
  void paste() {
    const mirvola::TypedKeys keys =
        mirvola::keys_for_paste(QGuiApplication::clipboard()->text(), window_->current);
    if (keys.cue) {
      show_cue(*window_, keys.cue, true);
    } else {
      window_->calc_button(keys.captions);
    }
  }

  // Ctrl+C copies what is selected in the history, else the display's
  // selection, else the whole expression.
  bool copy(QObject *watched) {
    if (watched == window_->history_text && window_->history_text->textCursor().hasSelection()) {
      return false;
    }
    copy_display();
    return true;
  }

  void copy_display() {
    // The whole expression, also where the display shows only its end.
    QLineEdit *display = window_->calc_display;
    QGuiApplication::clipboard()->setText(display->hasSelectedText()
                                              ? display->selectedText()
                                              : mirvola::keypad_text(window_->current));
  }

  // A read-only field's menu in Qt's own words, so in the interface language,
  // with Paste beside Copy; Copy takes the whole expression where nothing is
  // selected.
  void open_display_menu(const QPoint &at) {
    QLineEdit *display = window_->calc_display;
    auto *menu = new QMenu(display);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const auto add = [menu](const char *name, const char *text, QKeySequence::StandardKey keys,
                            auto act) {
      QAction *action = menu->addAction(QLineEdit::tr(text) + u'\t' +
                                        QKeySequence(keys).toString(QKeySequence::NativeText));
      action->setObjectName(QLatin1String(name));
      connect(action, &QAction::triggered, menu, act);
    };
    add("edit-copy", "&Copy", QKeySequence::Copy, [this] { copy_display(); });
    add("edit-paste", "&Paste", QKeySequence::Paste, [this] { paste(); });
    menu->addSeparator();
    add("select-all", "Select All", QKeySequence::SelectAll, [display] { display->selectAll(); });
    menu->popup(at);
  }

  void move_focus(qsizetype from, const KeyEntry &to) {
    QPushButton *target = keys_[&to - kKeys];
    if (target == keys_[from]) return;
    target->setFocusPolicy(Qt::TabFocus);
    target->setFocus(Qt::OtherFocusReason);
    keys_[from]->setFocusPolicy(Qt::NoFocus);
  }

  Mirvola *window_;
  QList<QPushButton *> keys_;  // in the order of kKeys
};

}  // namespace

void Mirvola::build_calculator() {
  QWidget *page = tab_page(QStringLiteral("calculator"));

  auto *grid = mirvola::tight(new QGridLayout(page));
  grid->setColumnStretch(0, 1);
  // The keys take the spare height up to their largest size, the history the rest.
  grid->setRowStretch(0, 0);
  grid->setRowStretch(1, 1);
  grid->setRowStretch(2, 3);

  // The display starts empty whatever the buffer holds; the next key shows it.
  auto *display = new CalculatorDisplay(page);
  calc_display = display;
  calc_display->setObjectName(QStringLiteral("calc_display"));
  calc_display->setFont(font_calc_display);
  calc_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  calc_display->setFixedHeight(70);
  calc_display->setMaximumWidth(kCalculatorMaximumWidth);
  // The buffer has no length limit, so neither has what shows it.
  calc_display->setMaxLength(std::numeric_limits<int>::max());
  calc_display->setReadOnly(true);
  // What the buffer kept across a rebuild is shown at once, not only after the next key.
  calc_display->setText(mirvola::display_text(current));

  // Says why the last key or text was not taken; hidden until one is not.
  calc_cue = new QLabel(page);
  calc_cue->setObjectName(QStringLiteral("calc_cue"));
  calc_cue->setFont(font_label);
  calc_cue->setWordWrap(true);
  calc_cue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  calc_cue->setMaximumWidth(kCalculatorMaximumWidth);
  QPalette cue_colours = calc_cue->palette();
  cue_colours.setColor(QPalette::WindowText, mirvola::dark_palette::kCue);
  calc_cue->setPalette(cue_colours);
  calc_cue->hide();
  // What the buffer kept across a rebuild shows with its refused characters
  // marked and named, as before the rebuild.
  const mirvola::KeyEffect kept =
      mirvola::press_keys(current, {}, text(QStringLiteral("error")), calc_refused);
  display->set_marked(kept.marked);
  show_cue(*this, kept.cue, false);
  calc_cue->setContentsMargins(0, 4, 0, 0);
  // The line goes right under the display, in its cell: hidden, it takes no room.
  auto *display_column = new QVBoxLayout;
  display_column->setContentsMargins(0, 0, 0, 0);
  display_column->setSpacing(0);
  display_column->addWidget(calc_display);
  display_column->addWidget(calc_cue);
  // In a narrow window the tab gives up its side margins rather than scroll sideways.
  auto *fit = new mirvola::NarrowFit(page, page);
  fit->add(place(grid, display_column, 0, 0, 1, {25, 10, 25, 10}), {6, 10, 6, 10});

  // Read-only rather than disabled, so the history still scrolls under the
  // wheel and its text keeps its normal colour.
  auto *history = new HistoryBox(
      page, [this](int line) { calc_recall(line); }, mirvola::use_result_text(current_lang));
  history_text = history;
  history_text->setObjectName(QStringLiteral("history_text"));
  history_text->setMinimumHeight(kHistoryMinimumHeight);
  // Its height comes from the row's share of the spare room, not from its hint.
  history_text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
  history_text->setMaximumWidth(kCalculatorMaximumWidth);
  history_text->setFont(font_main);
  fit->add(place(grid, history_text, 1, 0, 1, {25, 0, 25, 10}), {6, 0, 6, 10});
  // One line per calculation and no empty line after the newest, so that the
  // caret, Ctrl+End and the view's last line all stand on a calculation.
  history_text->setPlainText(history_lines.join(u'\n'));
  history_text->setReadOnly(true);
  // A caret and keyboard selection, so a screen reader can walk it line by line.
  history_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  history->show_newest();

  auto *keypad = new QFrame(page);
  keypad->setObjectName(QStringLiteral("calc_keypad"));
  // The keypad takes whatever height is left.
  // Below the keys' minimum the tab scrolls rather than squeezing the captions.
  keypad->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  keypad->setMaximumSize(kCalculatorMaximumWidth + 2 * kKeyMargin,
                         kKeypadRows * (kKeyMaximumHeight + 2 * kKeyMargin));
  fit->add(place(grid, keypad, 2, 0, 1, {25 - kKeyMargin, 0, 25 - kKeyMargin, 14}),
           {6 - kKeyMargin, 0, 6 - kKeyMargin, 14});

  auto *keys = mirvola::tight(new QGridLayout(keypad));
  for (int row = 0; row < kKeypadRows; ++row) {
    keys->setRowStretch(row, 1);
    keys->setRowMinimumHeight(row, kKeyMinimumHeight + 2 * kKeyMargin);
  }
  for (int column = 0; column < kKeypadColumns; ++column) {
    keys->setColumnStretch(column, 1);
    keys->setColumnMinimumWidth(column, kKeyMinimumWidth + 2 * kKeyMargin);
  }

  QList<QPushButton *> buttons;
  for (const KeyEntry &key : kKeys) {
    const QString caption(QChar(key.caption));
    const KeyColours colours = colours_of(key.key_class);
    auto *button = key.caption == kBackspace ? new BackspaceKey(caption, colours, keypad)
                                             : new KeyButton(caption, colours, keypad);
    button->setObjectName(QStringLiteral("calc_key_") + QLatin1String(key.name));
    button->setFont(font_calc_btn);
    // Equal stretch and ignored size hints keep every key the same size, whatever its caption.
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // A click leaves focus where it was; the keyboard reaches the keypad
    // through its one Tab stop, the first key until the arrows move on.
    button->setFocusPolicy(buttons.isEmpty() ? Qt::TabFocus : Qt::NoFocus);
    const int span = key.key_class == KeyClass::Equals ? 2 : 1;
    place(keys, button, key.row, key.column, span,
          {kKeyMargin, kKeyMargin, kKeyMargin, kKeyMargin});
    connect(button, &QPushButton::clicked, this, [this, caption] { calc_button(caption); });
    buttons << button;
  }
  new CalculatorKeyboard(this, buttons, page);
}

namespace {

// What a screen reader hears of keys that computed nothing new: in the
// display, typed keys are heard as its edits; keys pressed elsewhere (the
// keypad, the history) have its new text said. A result is always said.
// Whether the keys end in a result of "=", which say_keys announces.
bool is_told_as_result(QStringView keys, const mirvola::KeyEffect &effect) {
  return keys.contains(QChar(kEquals)) && effect.cue == std::nullopt;
}

void say_keys(Mirvola &window, QStringView keys, const mirvola::KeyEffect &effect) {
  if (effect.cue_is_new) return;  // the cue was said
  if (is_told_as_result(keys, effect)) {
    mirvola::announce(window.calc_display, effect.shown);
  } else if (!window.calc_display->hasFocus()) {
    mirvola::announce(window.calc_display,
                      mirvola::spoken_display(window.current_lang, effect.shown));
  }
}

}  // namespace

// `value` is one key's caption or, for a pasted text, a run of them.
void Mirvola::calc_button(const QString &value) {
  const mirvola::KeyEffect effect =
      mirvola::press_keys(current, value, text(QStringLiteral("error")), calc_refused);
  calc_show(effect, is_told_as_result(value, effect));
  say_keys(*this, value, effect);
}

void Mirvola::calc_type(const QString &typed) {
  const mirvola::KeyEffect effect =
      mirvola::type_text(current, typed, text(QStringLiteral("error")), calc_refused);
  calc_show(effect, is_told_as_result(typed, effect));
  say_keys(*this, typed, effect);
}

// The display takes focus, so the next key goes on from the result (Enter is
// "=" there), and its new text is said with the focus. Told first as an edit,
// the change would move a screen reader's attention to the display unsaid
// (Orca 43), and the focus would then go unsaid too.
void Mirvola::calc_recall(int line) {
  if (line < 0 || line >= history_lines.size()) return;
  const mirvola::KeyEffect effect = mirvola::recall_result(current, history_lines[line]);
  if (calc_display->hasFocus()) {
    calc_show(effect);  // heard as the edit it is, as a result of "="
    return;
  }
  {
    mirvola::QuietBuild quiet;
    calc_show(effect);
  }
  calc_display->setFocus(Qt::OtherFocusReason);
}

void Mirvola::calc_show(const mirvola::KeyEffect &effect, bool told_as_result) {
  current = effect.buffer;
  calc_refused = effect.refused;
  if (!effect.history_lines.isEmpty()) {
    QString added;
    for (const QString &line : effect.history_lines) {
      if (!history_lines.isEmpty()) added += u'\n';
      added += line;
      history_lines.append(line);
    }
    QTextCursor end(history_text->document());
    end.movePosition(QTextCursor::End);
    end.insertText(added);
    // Always the box built by build_calculator.
    static_cast<HistoryBox *>(history_text)->show_newest();
  }
  const mirvola::TextChange &change = effect.change;
  // A result is heard once, as say_keys' announcement: told as the display's
  // edit too, it would be spoken twice ("36", "notification 36.").
  mirvola::show_text_change(calc_display, effect.shown, change.position,
                            told_as_result ? QString() : change.removed,
                            told_as_result ? QString() : change.inserted);
  // Always the display built by build_calculator.
  static_cast<CalculatorDisplay *>(calc_display)->set_marked(effect.marked);
  show_cue(*this, effect.cue, effect.cue_is_new);
}

#include "calculator_tab.moc"
