#ifndef OV_BUTTON_H
#define OV_BUTTON_H

#include <orvik/display/ViewObject.h>

namespace ov {

class EventMouse;

/// The serializable attributes of a button, indexing its modified flags.
enum class ButtonAttribute : int {
  HIGHLIGHT_COLOR = 0,
  DEFAULT_COLOR,
};

const int BUTTON_ATTR_COUNT = static_cast<int>(ButtonAttribute::DEFAULT_COLOR) + 1;

/// A view object that reacts to the mouse: it shows its highlight colour while the pointer
/// is over its label, or while it has the keyboard focus, and its default colour otherwise,
/// and a click on the label calls `onClick`. Each concrete button supplies `onClick`.
class Button : public ViewObject {
 public:
  /// A bordered "button" at CENTER_CENTER, highlighted in red over white, drawing no value;
  /// registered for mouse events.
  Button();
  ~Button() override;

  using ViewObject::isModified;

  /// The colour of the label while the pointer is over it: an engine colour (red by
  /// default) or any colour, after which the getter gives `CUSTOM`.
  ///@{
  void setHighlightColor(Color new_highlight_color);
  void setHighlightColor(Rgb new_highlight_color);
  Color getHighlightColor() const;
  ///@}

  /// The colour of the label otherwise: an engine colour (white by default) or any colour.
  ///@{
  void setDefaultColor(Color new_default_color);
  void setDefaultColor(Rgb new_default_color);
  Color getDefaultColor() const;
  ///@}

  /// Whether the button has the keyboard focus; set by the keyboard focus, which shows it
  /// in the highlight colour, as the pointer over it does.
  ///@{
  void setFocused(bool new_focused);
  bool hasFocus() const;
  ///@}

  /// Whether the event's pointer lies on what the button draws (isPointerOver): its label,
  /// and its frame when it has a border.
  bool mouseOverButton(const EventMouse* p_e) const;

  /// Recolours the button on every mouse event and calls `onClick` for a click on it;
  /// 1 for mouse events, 0 for every other event.
  int eventHandler(const Event* p_e) override;

  /// What the button does when clicked; called from the mouse event's delivery.
  virtual void onClick() = 0;

  /// Any button attribute or any view object attribute changed since it was last
  /// serialized.
  bool isModified() const override;

  /// The view object's attribute text followed by the button's colours that `attr`
  /// selects, named HIGHLIGHT_COLOR and DEFAULT_COLOR.
  std::string serialize(std::string attr = "") override;

  /// Applies the text to the view object, then the colours; a colour read is marked
  /// modified even when unchanged. Always 0.
  int deserialize(std::string text) override;

  /// Has the attribute changed since it was last serialized.
  virtual bool isModified(ButtonAttribute attribute) const;

 private:
  /// Shows one of the button's colours: the components when given, else the engine colour.
  void showColor(Color engine_color, const std::optional<Rgb>& rgb);
  /// Shows the highlight colour, or the default colour.
  void showHighlighted(bool highlighted);

  Color highlight_color;
  Color default_color;
  std::optional<Rgb> highlight_rgb;
  std::optional<Rgb> default_rgb;
  bool focused = false;
  ModifiedFlags<ButtonAttribute, BUTTON_ATTR_COUNT> button_modified;
};

}  // namespace ov

#endif
