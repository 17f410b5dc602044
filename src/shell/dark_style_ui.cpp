/*
 * Draws fields, push buttons, combo boxes with their open lists, and tab panes in flat dark
 * shapes, and hands whatever it does not handle to Fusion. Qt first asks the style for sizes and
 * inner rectangles, then has it paint; both sides use the same constants, so a padding or border
 * changed for one must still fit the other. Nearly all shapes go through draw_box, which keeps
 * borders inside the rectangle it is given. The style's only own state is the accent colour; the
 * arrow pictures live in Qt's pixmap cache.
 */
#include "shell/dark_style_ui.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QImageReader>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

#include "shell/dark_palette_ui.h"

namespace mirvola {

namespace {

using dark_palette::kButtonFocusRing;
using dark_palette::kField;
using dark_palette::kFieldBorder;
using dark_palette::kFocusRing;
using dark_palette::kPaneBorder;
using dark_palette::kReadOnlyField;
const QColor &kFieldText = dark_palette::kText;
const QColor &kPane = dark_palette::kButton;

constexpr int kFieldRadius = 6;
constexpr int kButtonRadius = 8;
constexpr int kPaneRadius = 8;
// Border plus padding around a field's text; a focused field's 2 px ring
// takes one pixel of the padding, so the text never moves.
const QMargins kFieldInset(9, 4, 9, 4);
// Smaller than a field's inset because the text document adds a margin of its own, 4 by default: 5
// + 4 puts the text 9 pixels in, as in a field.
const QMargins kTextBoxInset(5, 3, 5, 3);
// Set aside at the box's trailing end by subControlRect and added to its width by
// sizeFromContents; the two have to agree or the text is cut short.
constexpr int kDropDownWidth = 26;
const QSize kArrowSize(12, 8);
constexpr int kButtonPaddingX = 24;
constexpr int kButtonBorder = 2;
constexpr int kListItemPaddingX = 6;
constexpr int kListItemPaddingY = 4;

// Looks at the parent alone, so it holds for any direct child of a combo box; the callers ask it
// only about line edit elements. Null gives false.
bool is_combo_edit(const QWidget *widget) {
  return widget && qobject_cast<const QComboBox *>(widget->parentWidget());
}

// The list a combo box opens sits in a private container whose parent is the box.
bool is_combo_list(const QWidget *widget) {
  const QWidget *container = widget ? widget->parentWidget() : nullptr;
  return qobject_cast<const QAbstractItemView *>(widget) && container &&
         qobject_cast<const QComboBox *>(container->parentWidget());
}

// A rounded box: `fill` under the whole shape, then a ring of `border_width`
// along its edge.
void draw_box(QPainter *painter, const QRectF &rect, qreal radius, const QColor &fill,
              const QColor &border, qreal border_width) {
  // Saved and restored so that antialiasing does not carry over to what the caller paints next.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QPainterPath outer;
  outer.addRoundedRect(rect, radius, radius);
  painter->fillPath(outer, fill);
  if (border_width > 0 && border.alpha() > 0) {
    // Taking the border's width off the radius keeps the ring equally thick round the corners:
    // radius 8 with a border of 2 gives 6 inside. A square box with a 1 px border would give -1,
    // hence the floor at 0.
    const qreal inner_radius = std::max<qreal>(radius - border_width, 0);
    QPainterPath inner;
    inner.addRoundedRect(rect.adjusted(border_width, border_width, -border_width, -border_width),
                         inner_radius, inner_radius);
    // The ring is the outer shape minus the inner one, filled rather than stroked, so no part of
    // it falls outside the rectangle and gets clipped.
    painter->fillPath(outer.subtracted(inner), border);
  }
  painter->restore();
}

void draw_field(QPainter *painter, const QRect &rect, const QColor &fill, bool ringed) {
  draw_box(painter, rect, kFieldRadius, fill, ringed ? kFocusRing : kFieldBorder, ringed ? 2 : 1);
}

class DarkStyle : public QProxyStyle {
 public:
  // The proxy takes ownership of the Fusion style created here. The accent is copied, so the
  // caller's colour need not outlive the call.
  explicit DarkStyle(const QColor &accent)
      : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), accent_(accent) {}

  void polish(QWidget *widget) override {
    QProxyStyle::polish(widget);
    // The parts that fill themselves from the palette.
    if (qobject_cast<QPlainTextEdit *>(widget) || is_combo_list(widget)) {
      // Starts from the widget's own palette so its other roles stay as they are. The two colours
      // are set for all groups, and from then on the widget no longer takes these roles from the
      // application palette.
      QPalette colours = widget->palette();
      colours.setColor(QPalette::Base, kField);
      colours.setColor(QPalette::Text, kFieldText);
      widget->setPalette(colours);
    }
  }
  using QProxyStyle::polish;

  int pixelMetric(PixelMetric metric, const QStyleOption *option,
                  const QWidget *widget) const override {
    // The pane starts where the tab list ends.
    if (metric == PM_TabBarBaseOverlap) return 0;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                QStyleHintReturn *returned) const override {
    // One plain 1 px line around an open list.
    if (hint == SH_ComboBox_PopupFrameStyle) return QFrame::Box | QFrame::Plain;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override {
    // A return means the element is finished, even where nothing was drawn; a break passes it on
    // to Fusion, which would paint its own frame over ours.
    switch (element) {
      case PE_PanelLineEdit:
        // The edit inside a combo box paints no panel: the box has already drawn fill and border
        // around edit and arrow together, and a second frame would show inside the first.
        if (!is_combo_edit(widget)) {
          draw_field(painter, option->rect,
                     option->state & State_ReadOnly ? kReadOnlyField : kField,
                     option->state & State_HasFocus);
        }
        return;
      case PE_FrameLineEdit:
        return;  // drawn with the panel
      case PE_FrameTabWidget:
        draw_box(painter, option->rect, kPaneRadius, kPane, kPaneBorder, 1);
        return;
      case PE_FrameFocusRect:
        // Buttons and fields show their own ring; an open list none.
        if (qobject_cast<const QPushButton *>(widget) || is_combo_list(widget)) return;
        break;
      default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }

  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override {
    switch (element) {
      case CE_PushButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
          draw_button(*button, painter, widget);
          return;
        }
        break;
      case CE_ShapedFrame:
        // Asked before the StyledPanel test below: a plain text edit is a frame of that shape by
        // default and would otherwise get the plain panel line with no focus ring.
        if (qobject_cast<const QPlainTextEdit *>(widget)) {
          draw_field(painter, option->rect, kField, option->state & State_HasFocus);
          return;
        }
        if (widget && qobject_cast<const QComboBox *>(widget->parentWidget())) {
          // The open list's container.
          draw_box(painter, option->rect, 0, kField, kFieldBorder, 1);
          return;
        }
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            frame && frame->frameShape == QFrame::StyledPanel) {
          // The panel's line as a ring filled inside the frame's rectangle: a
          // pen centred on the edge falls half outside, and at a scale factor
          // such as 1.5 the top and left lines vanish.
          const QColor line = option->palette.color(QPalette::Window).darker(140).lighter(108);
          // The transparent fill leaves what lies under the panel visible. With the window at 36
          // per channel, the line comes to 36 / 1.4 * 1.08, about 28, slightly darker than its
          // surroundings.
          draw_box(painter, option->rect, 0, Qt::transparent, line, 1);
          return;
        }
        break;
      // Entries of real menus arrive under this element too; the widget tells them apart, and
      // those go on to Fusion.
      case CE_MenuItem:
        // An entry of an open combo list: a plain row, filled with the accent when current.
        if (qobject_cast<const QComboBox *>(widget)) {
          if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option)) {
            draw_list_item(*item, painter);
            return;
          }
        }
        break;
      default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }

  void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                          QPainter *painter, const QWidget *widget) const override {
    if (control == CC_ComboBox) {
      // State_On is set while the list is open, so the box keeps its ring although the focus may
      // have moved to the list.
      draw_field(painter, option->rect, kField, option->state & (State_HasFocus | State_On));
      // Asked of subControlRect rather than worked out here, so the arrow also moves to the left
      // in a right-to-left layout.
      const QRect arrow_area = subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget);
      QRect arrow(QPoint(), kArrowSize);
      arrow.moveCenter(arrow_area.center());
      painter->drawPixmap(arrow, arrow_image(painter->device()->devicePixelRatio()));
      return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                       const QWidget *widget) const override {
    if (control == CC_ComboBox) {
      const QRect box = option->rect;
      QRect rect;
      switch (part) {
        case SC_ComboBoxArrow:
          // In a box 200 wide and 30 high at the origin, right() is 199, so the area covers x 173
          // to 198 and y 1 to 28, leaving the 1 px border free.
          rect =
              QRect(box.right() - kDropDownWidth, box.top() + 1, kDropDownWidth, box.height() - 2);
          break;
        case SC_ComboBoxEditField:
          // In the same box the insets leave x 9 to 190, and the arrow's width cuts that to 9 to
          // 164.
          rect = box.marginsRemoved(kFieldInset).adjusted(0, 0, -kDropDownWidth, 0);
          break;
        default:
          rect = box;
          break;
      }
      // The rectangles above assume left-to-right; this mirrors them within the box otherwise, so
      // the arrow area lands on x 1 to 26.
      return visualRect(option->direction, box, rect);
    }
    return QProxyStyle::subControlRect(control, option, part, widget);
  }

  QRect subElementRect(SubElement element, const QStyleOption *option,
                       const QWidget *widget) const override {
    switch (element) {
      case SE_LineEditContents:
        // A combo box's edit already sits in the inset rectangle from subControlRect; taking the
        // margins off again would indent its text twice.
        return is_combo_edit(widget) ? option->rect : option->rect.marginsRemoved(kFieldInset);
      case SE_ShapedFrameContents:
        if (qobject_cast<const QPlainTextEdit *>(widget)) {
          return option->rect.marginsRemoved(kTextBoxInset);
        }
        break;
      case SE_TabWidgetTabContents:
        // Keeps the page one pixel inside the pane on each side, so it does not cover the border
        // drawn for PE_FrameTabWidget.
        return subElementRect(SE_TabWidgetTabPane, option, widget).adjusted(1, 1, -1, -1);
      default:
        break;
    }
    return QProxyStyle::subElementRect(element, option, widget);
  }

  QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                         const QWidget *widget) const override {
    const QSize field_box(kFieldInset.left() + kFieldInset.right(),
                          kFieldInset.top() + kFieldInset.bottom());
    switch (type) {
      case CT_LineEdit:
        // The counterpart of SE_LineEditContents: what is removed there is added here, 18 across
        // and 8 down, and nothing for a combo box's edit, whose box adds it below.
        return is_combo_edit(widget) ? size : size + field_box;
      case CT_ComboBox:
        // Contents of 100 by 17 become 146 by 25. Less the insets and the arrow, 102 remain for
        // the edit, two pixels to spare.
        return size + field_box + QSize(kDropDownWidth + 2, 0);
      case CT_PushButton:
        // Adds 52 across but only the border's 4 down, so a label of 60 by 16 asks for 112 by 20.
        return size + QSize(2 * (kButtonPaddingX + kButtonBorder), 2 * kButtonBorder);
      case CT_MenuItem:
        // Qt hands over the row's rectangle here, not its text's size.
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            item && qobject_cast<const QComboBox *>(widget)) {
          const QFontMetrics metrics(item->font);
          // Measured in the entry's own font, the one draw_list_item paints with, and with the
          // same side padding, so the longest entry fits its row.
          return {metrics.horizontalAdvance(item->text) + 2 * kListItemPaddingX,
                  metrics.height() + 2 * kListItemPaddingY};
        }
        break;
      default:
        break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
  }

 private:
  void draw_button(const QStyleOptionButton &button, QPainter *painter,
                   const QWidget *widget) const {
    QColor fill = accent_;
    // Pressed or checked comes before hover, since a button being clicked is usually under the
    // mouse as well and would otherwise never darken.
    if (button.state & (State_Sunken | State_On)) {
      fill = accent_.darker(140);
    } else if (button.state & State_MouseOver) {
      fill = accent_.lighter(118);
    }
    // The fill stays inside the border's width, where the focus ring goes.
    const QRectF inside =
        QRectF(button.rect).adjusted(kButtonBorder, kButtonBorder, -kButtonBorder, -kButtonBorder);
    // The corner radius of 6 equals the inner radius of the focus ring, 8 - 2, so fill and ring
    // meet without a gap. A 100 by 40 button has a fill of 96 by 36 whether focused or not.
    draw_box(painter, inside, kButtonRadius - kButtonBorder, fill, Qt::transparent, 0);
    if (button.state & State_HasFocus) {
      draw_box(painter, button.rect, kButtonRadius, Qt::transparent, kButtonFocusRing,
               kButtonBorder);
    }
    // A copy, because the option is const; only the text colour changes, and placing text and icon
    // stays with Fusion.
    QStyleOptionButton label = button;
    label.palette.setColor(QPalette::ButtonText, Qt::white);
    QProxyStyle::drawControl(CE_PushButtonLabel, &label, painter, widget);
  }

  void draw_list_item(const QStyleOptionMenuItem &item, QPainter *painter) const {
    const bool current = item.state & State_Selected;
    painter->fillRect(item.rect, current ? accent_ : kField);
    painter->save();
    painter->setFont(item.font);
    painter->setPen(current ? QColor(Qt::white) : kFieldText);
    // Centring the text uses up the vertical padding that sizeFromContents added, so only the side
    // padding is taken off here.
    painter->drawText(item.rect.adjusted(kListItemPaddingX, 0, -kListItemPaddingX, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
    painter->restore();
  }

  // Read as PNG by name: left to guess, the reader would load every image
  // format plugin to ask it.
  static QPixmap arrow_image(qreal pixel_ratio) {
    // Any ratio above 1 takes the large picture, so at 1.5 it is scaled down to the arrow's
    // rectangle rather than the small one blown up.
    const bool doubled = pixel_ratio > 1.0;
    const QString path = doubled ? QStringLiteral(":/mirvola/combo_arrow@2x.png")
                                 : QStringLiteral(":/mirvola/combo_arrow.png");
    QPixmap image;
    if (!QPixmapCache::find(path, &image)) {
      QImageReader reader(path, "png");
      reader.setAutoDetectImageFormat(false);
      image = QPixmap::fromImage(reader.read());
      // Set before the picture is cached, so a later hit carries the ratio too. The path is the
      // key, which keeps both sizes apart; an evicted picture is simply read again.
      image.setDevicePixelRatio(doubled ? 2.0 : 1.0);
      QPixmapCache::insert(path, image);
    }
    return image;
  }

  QColor accent_;
};

}  // namespace

// The caller owns the result; QApplication::setStyle takes that ownership over.
QStyle *make_dark_style(const QColor &accent) { return new DarkStyle(accent); }

}  // namespace mirvola
