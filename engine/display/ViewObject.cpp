/*
 * Keeps a label with a value at a place on the screen, draws it with its frame, and updates it
 * from events and saved text. View events and deserialization both reach the value through
 * applyViewEvent. Position and standard location are tied: setPosition clears the location, so
 * setLocation records it afterwards. textLine supplies the text for both draw and getDrawnBox,
 * which keeps the drawn cells and the reported box in step. Changes to the label, value, border,
 * colour and location raise flags in view_modified, which serialize clears as it writes.
 */
#include <orvik/display/ViewObject.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include <orvik/access/AnnounceManager.h>
#include <orvik/core/EventView.h>
#include <orvik/core/LogManager.h>
#include <orvik/core/Utf8.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/serialization/Attribute.h>
#include <orvik/serialization/AttributeText.h>
#include <orvik/world/Geometry.h>
#include <orvik/world/WorldManager.h>

namespace ov {

namespace {

int saturatingSum(int a, int b) {
  // Added in 64 bits, so 2147483647 + 5 is clamped to 2147483647 instead of overflowing.
  int64_t sum = static_cast<int64_t>(a) + b;
  sum = std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  return static_cast<int>(sum);
}

float locationX(ViewObjectLocation location, float horizontal) {
  // Locations run row by row, three to a row, so the remainder is the column and the quotient, in
  // locationY, the row. CENTER_RIGHT is 5: column 2, row 1, at x 50 in a view 60 wide.
  switch (static_cast<int>(location) % 3) {
    case 0:
      return horizontal / 6;
    case 1:
      return location == ViewObjectLocation::CENTER_CENTER ? horizontal * 0.5f : horizontal * 3 / 6;
    default:
      return horizontal * 5 / 6;
  }
}

float locationY(ViewObjectLocation location, float vertical, bool border) {
  // The border takes a row above and below the text. In a view 24 high, the bottom row is 22 with
  // a border, leaving 23 for the frame, and 23 without.
  switch (static_cast<int>(location) / 3) {
    case 0:
      return border ? 1.0f : 0.0f;
    case 1:
      return border ? vertical * 0.5f : vertical * 0.5f - 1;
    default:
      return border ? vertical - 2 : vertical - 1;
  }
}

/// The selection names of the view attributes, in ViewObjectAttribute order.
const char* const VIEW_ATTRIBUTE_NAMES[VIEW_ATTR_COUNT] = {"VIEW_STRING", "VALUE",    "BORDER",
                                                           "COLOR",       "LOCATION", "DRAW_VALUE"};

}  // namespace

ViewObject::ViewObject() {
  setSolidness(Solidness::SPECTRAL);
  setAltitude(MAX_ALTITUDE);
  setType("ViewObject");
  draw_value = true;
  border = true;
  value = 0;
  color = WHITE;
  location = ViewObjectLocation::UNDEFINED_LOCATION;
  // The same place that setLocation gives TOP_CENTER with a border. The location is set after it,
  // because setPosition clears it.
  setPosition(Vector(WorldManager::getInstance().getView().getHorizontal() * 3 / 6, 1));
  location = ViewObjectLocation::TOP_CENTER;
  registerInterest(VIEW_EVENT);
}

ViewObject::~ViewObject() = default;

void ViewObject::setViewString(std::string new_view_string) {
  if (new_view_string == view_string)
    return;
  view_string = std::move(new_view_string);
  view_modified[ViewObjectAttribute::VIEW_STRING] = true;
}

std::string ViewObject::getViewString() const { return view_string; }

int ViewObject::getValue() const { return value; }

void ViewObject::setBorder(bool new_border) {
  if (new_border == border)
    return;
  border = new_border;
  view_modified[ViewObjectAttribute::BORDER] = true;
  if (location != ViewObjectLocation::UNDEFINED_LOCATION)
    setLocation(location);
}

bool ViewObject::getBorder() const { return border; }

void ViewObject::setColor(Color new_color) {
  // Stored components must be dropped even when both colours are CUSTOM, so an equal colour is
  // skipped only if there are none.
  if (new_color == color && !color_rgb)
    return;
  color = new_color;
  color_rgb.reset();
  view_modified[ViewObjectAttribute::COLOR] = true;
}

void ViewObject::setColor(Rgb new_color) {
  if (color_rgb == new_color)
    return;
  color = CUSTOM;
  color_rgb = new_color;
  view_modified[ViewObjectAttribute::COLOR] = true;
}

Rgb ViewObject::getColorRgb() const { return color_rgb ? *color_rgb : Rgb(color); }

void ViewObject::setBackgroundColor(std::optional<Rgb> new_background) { background = new_background; }

std::optional<Rgb> ViewObject::getBackgroundColor() const { return background; }

Color ViewObject::getColor() const { return color; }

void ViewObject::setDrawValue(bool new_draw_value) { draw_value = new_draw_value; }

bool ViewObject::getDrawValue() const { return draw_value; }

int ViewObject::setLocation(ViewObjectLocation new_location) {
  if (new_location < ViewObjectLocation::TOP_LEFT || new_location > ViewObjectLocation::BOTTOM_RIGHT) {
    LogManager::getInstance().writeLog(
        "ViewObject::setLocation(): Warning! Location out of range (%d). Ignored.",
        static_cast<int>(new_location));
    return -1;
  }
  // Uses the view's size at this moment; a later change of that size leaves the label in place
  // until the location is set again.
  Box view = WorldManager::getInstance().getView();
  setPosition(Vector(locationX(new_location, view.getHorizontal()),
                     locationY(new_location, view.getVertical(), border)));
  // Must follow setPosition, which may have just reset it. The flag is raised here too, since
  // setPosition returns early when the place is unchanged.
  location = new_location;
  view_modified[ViewObjectAttribute::LOCATION] = true;
  return 0;
}

ViewObjectLocation ViewObject::getLocation() const { return location; }

int ViewObject::setPosition(Vector new_position) {
  // Setting the present position again keeps the standard location.
  if (new_position == getPosition())
    return 0;
  location = ViewObjectLocation::UNDEFINED_LOCATION;
  int result = Object::setPosition(new_position);
  view_modified[ViewObjectAttribute::LOCATION] = true;
  return result;
}

std::string ViewObject::textLine() const {
  // A bordered "Health" with value 40 becomes " Health 40 ", 11 cells.
  std::string line = view_string;
  if (draw_value)
    line += " " + std::to_string(value);
  return border ? " " + line + " " : line;
}

int ViewObject::lineWidth(const std::string& line) { return static_cast<int>(utf8Length(line)); }

int ViewObject::drawString(Vector where, const std::string& text, Justification just) const {
  DisplayManager& display_manager = DisplayManager::getInstance();
  if (!color_rgb && !background)
    return display_manager.drawText(where, text, just, color);
  if (background)
    return display_manager.drawText(where, text, just, getColorRgb(), *background);
  return display_manager.drawText(where, text, just, getColorRgb());
}

int ViewObject::draw() {
  std::string line = textLine();
  Vector where = viewToWorld(getPosition());
  int result = drawString(where, line, JUSTIFY_CENTER);
  if (!border)
    return result;
  // With 11 cells centred on x 40, the text fills 35 to 45, the left bar stands at 40 - 5 - 1 = 34
  // and the right bar at 34 + 12 = 46. The whole-number halving must match that of JUSTIFY_CENTER,
  // or the bars would drift from the text at odd widths.
  int n = lineWidth(line);
  std::string dashes(n, '-');
  result += drawString(where + Vector(0, -1), dashes, JUSTIFY_CENTER);
  result += drawString(where + Vector(0, 1), dashes, JUSTIFY_CENTER);
  Vector left_bar(where.getX() - n / 2 - 1, where.getY());
  result += drawString(left_bar, "|", JUSTIFY_LEFT);
  result += drawString(left_bar + Vector(n + 1, 0), "|", JUSTIFY_LEFT);
  return result;
}

Box ViewObject::getDrawnBox() const {
  int width = lineWidth(textLine());
  Vector corner(justifiedStart(getPosition().getX(), width, JUSTIFY_CENTER), getPosition().getY());
  if (!border)
    return Box(corner, static_cast<float>(width), 1);
  // The frame adds a cell on each side: 11 cells of text at (35, 1) give a box from (34, 0), 13
  // wide and 3 high.
  return Box(corner - Vector(1, 1), static_cast<float>(width + 2), 3);
}

int ViewObject::eventHandler(const Event* p_e) {
  if (p_e->getType() != VIEW_EVENT)
    return Object::eventHandler(p_e);
  // The type alone does not prove the class, so an event that is no EventView is left unhandled
  // with 0.
  const EventView* p_view_event = dynamic_cast<const EventView*>(p_e);
  if (!p_view_event || p_view_event->getTag() != view_string)
    return 0;
  applyViewEvent(p_view_event->getValue(), p_view_event->getDelta());
  return 1;
}

void ViewObject::applyViewEvent(int event_value, bool delta) {
  int new_value = delta ? saturatingSum(value, event_value) : event_value;
  // An unchanged value raises no flag and is not announced. A changed one can be announced on
  // deserialization too, since readViewAttributes comes through here.
  if (new_value == value)
    return;
  value = new_value;
  view_modified[ViewObjectAttribute::VALUE] = true;
  if (announce_changes)
    announce(view_string + " " + std::to_string(value));
}

void ViewObject::setAnnounceChanges(bool new_announce_changes) { announce_changes = new_announce_changes; }

bool ViewObject::getAnnounceChanges() const { return announce_changes; }

bool ViewObject::isModified() const {
  return isAnyFlagSet(view_modified.data(), VIEW_ATTR_COUNT, LogLevel::DEBUG, "ViewObject::isModified()") ||
         Object::isModified();
}

std::string ViewObject::serialize(std::string attr) {
  LogManager::getInstance().writeLog(LogLevel::PARSE, "ViewObject::serialize(): attr is '%s'", attr.c_str());
  std::string text = Object::serialize(attr);
  for (int i = 0; i < VIEW_ATTR_COUNT; i++) {
    // The index serves as both the enum value and the place in VIEW_ATTRIBUTE_NAMES, so the two
    // must keep the same order.
    if (!isSelected(attr, std::string(VIEW_ATTRIBUTE_NAMES[i]) + ",",
                    view_modified[static_cast<ViewObjectAttribute>(i)]))
      continue;
    text += viewAttributeText(static_cast<ViewObjectAttribute>(i));
    // Cleared for written attributes alone; changes that attr left out stay marked for a later
    // call.
    view_modified[static_cast<ViewObjectAttribute>(i)] = false;
  }
  return text;
}

std::string ViewObject::viewAttributeText(ViewObjectAttribute attribute) const {
  switch (attribute) {
    case ViewObjectAttribute::VIEW_STRING:
      return attributePair("view_string", view_string);
    case ViewObjectAttribute::VALUE:
      return attributePair("view_value", toString(value));
    case ViewObjectAttribute::BORDER:
      return attributePair("view_border", toString(border));
    case ViewObjectAttribute::COLOR:
      // A colour given as components is written as CUSTOM alone; reading it back makes getColorRgb
      // white.
      return attributePair("view_color", toString(static_cast<int>(color)));
    case ViewObjectAttribute::LOCATION:
      return attributePair("view_location", toString(static_cast<int>(location)));
    case ViewObjectAttribute::DRAW_VALUE:
      return attributePair("view_draw_value", toString(draw_value));
  }
  return "";
}

int ViewObject::deserialize(std::string text) {
  // Must run first: it is the one step given the text that lookUp then searches.
  int result = Object::deserialize(text);
  readViewAttributes();
  return result;
}

void ViewObject::readViewAttributes() {
  const LogManager& log_manager = LogManager::getInstance();
  std::string found;
  if (lookUp("view_string", found)) {
    log_manager.writeLog(LogLevel::DEBUG, "ViewObject::deserialize(): view_string is %s", found.c_str());
    setViewString(found);
  }
  if (lookUp("view_value", found)) {
    int new_value = readInt(found);
    log_manager.writeLog(LogLevel::DEBUG, "ViewObject::deserialize(): value is %d", new_value);
    applyViewEvent(new_value, false);
  }
  if (lookUp("view_border", found)) {
    log_manager.writeLog(LogLevel::DEBUG, "ViewObject::deserialize(): border is %s", found.c_str());
    // May shift the object's row at its old location; a standard location in the text then sets
    // the final place with the new border.
    setBorder(readBool(found));
  }
  if (lookUp("view_color", found)) {
    int new_color = readInt(found);
    log_manager.writeLog(LogLevel::DEBUG, "ViewObject::deserialize(): color is %d", new_color);
    setColor(static_cast<Color>(new_color));
  }
  if (lookUp("view_location", found)) {
    int new_location = readInt(found);
    log_manager.writeLog(LogLevel::DEBUG, "ViewObject::deserialize(): location is %d", new_location);
    // A detached object saves -1, which setLocation refuses with a warning, leaving the position
    // as it is.
    setLocation(static_cast<ViewObjectLocation>(new_location));
  }
  if (lookUp("view_draw_value", found)) {
    log_manager.writeLog(LogLevel::DEBUG, "ViewObject::deserialize(): draw_value is %s", found.c_str());
    setDrawValue(readBool(found));
  }
}

bool ViewObject::isModified(ViewObjectAttribute attribute) const { return view_modified.isSet(attribute); }

}  // namespace ov
