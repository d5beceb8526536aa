#ifndef OV_VIEW_OBJECT_H
#define OV_VIEW_OBJECT_H

#include <string>

#include <optional>

#include <orvik/display/Color.h>
#include <orvik/display/Justification.h>
#include <orvik/display/Rgb.h>
#include <orvik/world/Object.h>

namespace ov {

/// The nine standard places of a view object on the screen.
enum class ViewObjectLocation : int {
  UNDEFINED_LOCATION = -1,
  TOP_LEFT,
  TOP_CENTER,
  TOP_RIGHT,
  CENTER_LEFT,
  CENTER_CENTER,
  CENTER_RIGHT,
  BOTTOM_LEFT,
  BOTTOM_CENTER,
  BOTTOM_RIGHT,
};

/// The serializable attributes of a view object, indexing its modified flags.
enum class ViewObjectAttribute : int {
  VIEW_STRING = 0,
  VALUE,
  BORDER,
  COLOR,
  LOCATION,
  DRAW_VALUE,
};

const int VIEW_ATTR_COUNT = static_cast<int>(ViewObjectAttribute::DRAW_VALUE) + 1;

/// A label on the screen rather than in the world: a view string, an optional value and an
/// optional frame, drawn above everything at a position relative to the view's corner. It
/// never collides. A view event whose tag equals the view string sets or changes the value.
class ViewObject : public Object {
 public:
  /// Spectral, at the highest altitude, at TOP_CENTER with a border, drawing value 0 in
  /// white; registered for view events.
  ViewObject();
  ~ViewObject() override;

  using Object::isModified;

  /// The label drawn, and the tag of the view events that change the value.
  ///@{
  void setViewString(std::string new_view_string);
  std::string getViewString() const;
  ///@}

  /// Changed only by view events and by deserialization.
  int getValue() const;

  /// Whether a change of the value by a view event is announced, as the label followed by
  /// the new value ("Health 40"); false by default.
  ///@{
  void setAnnounceChanges(bool new_announce_changes);
  bool getAnnounceChanges() const;
  ///@}

  /// Also moves the object when it stands at a standard location, whose row depends on
  /// the border.
  ///@{
  void setBorder(bool new_border);
  bool getBorder() const;
  ///@}

  /// The colour of the label and the frame: an engine colour (white by default), or any
  /// colour, after which `getColor()` is `CUSTOM`.
  ///@{
  void setColor(Color new_color);
  void setColor(Rgb new_color);
  Color getColor() const;
  ///@}

  /// The colour the label is drawn in, as components.
  Rgb getColorRgb() const;

  /// The background of the cells of the label and the frame; none, the window's background,
  /// by default. Neither this nor a colour given as components is serialized.
  ///@{
  void setBackgroundColor(std::optional<Rgb> new_background);
  std::optional<Rgb> getBackgroundColor() const;
  ///@}

  /// Whether the value is drawn after the label; true by default.
  ///@{
  void setDrawValue(bool new_draw_value = true);
  bool getDrawValue() const;
  ///@}

  /// Moves the object to a standard location in the current view. -1 with a warning, and
  /// nothing changed, for a value outside TOP_LEFT..BOTTOM_RIGHT.
  ///@{
  int setLocation(ViewObjectLocation new_location);
  ViewObjectLocation getLocation() const;
  ///@}

  /// A position set directly detaches the object from its standard location.
  int setPosition(Vector new_position) override;

  /// Draws the label, the value and the frame centred on the position; the sum of the
  /// display's results, 0 when every character was drawn.
  int draw() override;

  /// The cells of the label and the value as drawn, one row from the position's row, and of
  /// the frame around them when there is one; in view cells, as the position.
  Box getDrawnBox() const override;

  /// Handles view events (1 when the tag matches, else 0); other events go to Object.
  int eventHandler(const Event* p_e) override;

  /// Any view attribute or any object attribute changed since it was last serialized.
  bool isModified() const override;

  /// The object's attribute text followed by the view attributes that `attr` selects, by
  /// the object's rules with their names: VIEW_STRING, VALUE, BORDER, COLOR, LOCATION,
  /// DRAW_VALUE.
  std::string serialize(std::string attr = "") override;

  /// Applies the text to the object part, then to the view attributes; the border comes
  /// before the location, and a standard location wins over the position. The object
  /// part's result.
  int deserialize(std::string text) override;

  /// Has the attribute changed since it was last serialized.
  virtual bool isModified(ViewObjectAttribute attribute) const;

 private:
  std::string textLine() const;
  /// How many cells a line of text takes on the screen.
  static int lineWidth(const std::string& line);
  /// Draws a string in the object's colours, as the display's `drawText` does.
  int drawString(Vector where, const std::string& text, Justification just) const;
  void applyViewEvent(int event_value, bool delta);
  std::string viewAttributeText(ViewObjectAttribute attribute) const;
  void readViewAttributes();

  std::string view_string;
  int value;
  bool draw_value;
  bool border;
  Color color;
  /// The colour given as components, while `color` is `CUSTOM` because of it.
  std::optional<Rgb> color_rgb;
  std::optional<Rgb> background;
  bool announce_changes = false;
  ViewObjectLocation location;
  ModifiedFlags<ViewObjectAttribute, VIEW_ATTR_COUNT> view_modified;
};

}  // namespace ov

#endif
