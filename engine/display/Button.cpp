/*
 * Shows a label in one of two colours and turns clicks on it into calls of onClick. Mouse events
 * and focus changes both choose the colour through showHighlighted. Each colour is an engine
 * colour with optional components, and the components win when present. The colour setters also
 * raise the flags that serialize reads and lowers, and deserialize goes through those setters.
 */
#include <orvik/display/Button.h>

#include <orvik/core/EventMouse.h>
#include <orvik/core/LogManager.h>
#include <orvik/serialization/Attribute.h>
#include <orvik/serialization/AttributeText.h>

namespace ov {

namespace {

Color readColor(const std::string& value) {
  int color = readInt(value);
  LogManager::getInstance().writeLog(LogLevel::DEBUG, "Button::deserialize(): color is %d", color);
  return static_cast<Color>(color);
}

}  // namespace

Button::Button() {
  setType("Button");
  setLocation(ViewObjectLocation::CENTER_CENTER);
  setViewString("button");
  // These colours are assigned directly, not through the button's setters, so no flag of its own
  // is raised here.
  setColor(WHITE);
  highlight_color = RED;
  default_color = WHITE;
  setBorder(true);
  registerInterest(MOUSE_EVENT);
  setDrawValue(false);
}

Button::~Button() = default;

// Only stores the colour: the label changes at the next mouse event or call of setFocused.
void Button::setHighlightColor(Color new_highlight_color) {
  highlight_color = new_highlight_color;
  // Without this, showColor would go on preferring the older components to the new engine colour.
  highlight_rgb.reset();
  button_modified[ButtonAttribute::HIGHLIGHT_COLOR] = true;
}

void Button::setHighlightColor(Rgb new_highlight_color) {
  highlight_color = CUSTOM;
  highlight_rgb = new_highlight_color;
  button_modified[ButtonAttribute::HIGHLIGHT_COLOR] = true;
}

Color Button::getHighlightColor() const { return highlight_color; }

void Button::setDefaultColor(Color new_default_color) {
  default_color = new_default_color;
  default_rgb.reset();
  button_modified[ButtonAttribute::DEFAULT_COLOR] = true;
}

void Button::setDefaultColor(Rgb new_default_color) {
  default_color = CUSTOM;
  default_rgb = new_default_color;
  button_modified[ButtonAttribute::DEFAULT_COLOR] = true;
}

void Button::showColor(Color engine_color, const std::optional<Rgb>& rgb) {
  if (rgb)
    setColor(*rgb);
  else
    setColor(engine_color);
}

Color Button::getDefaultColor() const { return default_color; }

void Button::showHighlighted(bool highlighted) {
  if (highlighted)
    showColor(highlight_color, highlight_rgb);
  else
    showColor(default_color, default_rgb);
}

void Button::setFocused(bool new_focused) {
  focused = new_focused;
  showHighlighted(focused);
}

bool Button::hasFocus() const { return focused; }

bool Button::mouseOverButton(const EventMouse* p_e) const { return isPointerOver(p_e->getMousePosition()); }

int Button::eventHandler(const Event* p_e) {
  const EventMouse* p_mouse_event = dynamic_cast<const EventMouse*>(p_e);
  // Both tests are needed: the cast gives null for an event of another class, whatever its type
  // string says.
  if (p_e->getType() != MOUSE_EVENT || !p_mouse_event)
    return 0;
  const bool over = mouseOverButton(p_mouse_event);
  // A focused button stays highlighted when the pointer leaves it. Recolouring comes before
  // onClick, so a colour that onClick sets is not overwritten by this event.
  showHighlighted(over || focused);
  if (over && p_mouse_event->getMouseAction() == MouseAction::CLICKED)
    onClick();
  return 1;
}

bool Button::isModified() const {
  return isAnyFlagSet(button_modified.data(), BUTTON_ATTR_COUNT, LogLevel::DEBUG, "Button::isModified()") ||
         ViewObject::isModified();
}

std::string Button::serialize(std::string attr) {
  LogManager::getInstance().writeLog(LogLevel::PARSE, "Button::serialize(): attr is '%s'", attr.c_str());
  std::string text = ViewObject::serialize(attr);
  if (isSelected(attr, "HIGHLIGHT_COLOR,", button_modified[ButtonAttribute::HIGHLIGHT_COLOR])) {
    text += attributePair("highlight-color", toString(static_cast<int>(highlight_color)));
    // Lowered once written, so a later call sees the attribute as changed only after another set.
    button_modified[ButtonAttribute::HIGHLIGHT_COLOR] = false;
  }
  if (isSelected(attr, "DEFAULT_COLOR,", button_modified[ButtonAttribute::DEFAULT_COLOR])) {
    text += attributePair("default-color", toString(static_cast<int>(default_color)));
    button_modified[ButtonAttribute::DEFAULT_COLOR] = false;
  }
  return text;
}

int Button::deserialize(std::string text) {
  ViewObject::deserialize(text);
  std::string found;
  // A colour that is not found keeps its value and its flag; one that is found replaces custom
  // components too, through the engine colour setter.
  if (lookUp("highlight-color", found))
    setHighlightColor(readColor(found));
  if (lookUp("default-color", found))
    setDefaultColor(readColor(found));
  return 0;
}

bool Button::isModified(ButtonAttribute attribute) const { return button_modified.isSet(attribute); }

}  // namespace ov
