/*
 * Tests how ViewObject and Button turn their attributes into "key:value," text and read them back.
 * Each test builds an object, serializes it once so that its modified flags are cleared, then
 * changes or deserializes something and checks what the next serialize("") writes. An empty
 * request yields only the flagged attributes, "ALL" yields all of them, and a list of keywords
 * picks some. The log messages captured by logged() also pin down the order in which flags are
 * checked and values read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <orvik/core/EventView.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/Button.h>
#include <orvik/display/ViewObject.h>

#include "serialization/AttributeFixture.h"

namespace {

using ov::Vector;
using ov::ViewObject;

// A button that ignores its clicks, so that the button tests deal with attributes alone.
class Plain : public ov::Button {
 public:
  void onClick() override {}
};

using ViewAttributesTest = ovtest::AttributeTest;

// Compared as one string, so the order of the keys, the default values and the closing comma are
// all part of the expectation.
const std::string NEW_VIEW_TEXT =
    "view_string:,view_value:0,view_border:true,view_color:7,view_location:1,view_draw_value:true,";

bool endsWith(const std::string& text, const std::string& tail) {
  // The size check has to come first: with a longer tail the unsigned subtraction would wrap
  // around and compare() would throw std::out_of_range.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(ViewAttributesTest, ANewViewObjectWritesItsSixAttributesAfterTheObjects) {
  auto* p_v = new ViewObject;
  // A new object counts as modified throughout, so even the empty request writes everything. That
  // same call clears the flags, which is why the next serialize("") gives nothing while "ALL"
  // still repeats the full text.
  std::string text = p_v->serialize("");
  EXPECT_EQ(text, p_v->Object::serialize("ALL") + NEW_VIEW_TEXT);
  EXPECT_FALSE(p_v->isModified());
  EXPECT_EQ(p_v->serialize(""), "");
  EXPECT_EQ(p_v->serialize("ALL"), text);
  // The output keeps the object's own order, not that of the request: type comes before view_color
  // although COLOR was asked for first.
  EXPECT_EQ(p_v->serialize("COLOR,TYPE,"), "type:ViewObject,view_color:7,");
  EXPECT_EQ(p_v->serialize("COLOR"), "") << "a keyword counts only with its comma";
}

TEST_F(ViewAttributesTest, AViewObjectSurvivesItsRoundTrip) {
  auto* p_source = new ViewObject;
  p_source->setBox(ov::Box(Vector(-2, 0), 4, 1));  // whole numbers: boxes are read back as integers
  p_source->setViewString("Score");
  p_source->setColor(ov::YELLOW);
  p_source->setBorder(false);
  p_source->setLocation(ov::ViewObjectLocation::BOTTOM_RIGHT);
  p_source->setDrawValue(false);
  ov::EventView points("Score", 42, false);
  // The value arrives through an event that carries the view string set above; the copy's 42 below
  // shows that it was stored and travelled with the text.
  p_source->eventHandler(&points);
  std::string text = p_source->serialize("ALL");

  auto* p_copy = new ViewObject;
  EXPECT_EQ(p_copy->deserialize(text), 0);
  EXPECT_EQ(p_copy->serialize("ALL"), text);
  EXPECT_EQ(p_copy->getValue(), 42);
  EXPECT_EQ(p_copy->getLocation(), ov::ViewObjectLocation::BOTTOM_RIGHT);
  EXPECT_EQ(p_copy->getPosition(), p_source->getPosition());
  EXPECT_FALSE(p_copy->getDrawValue());
}

TEST_F(ViewAttributesTest, TheRestoredLocationWinsOnTheRowOfTheRestoredBorder) {
  auto* p_v = new ViewObject;
  // The position of 3,3 is there to be overruled: "yes" turns the border off, location 0 is
  // TOP_LEFT, and without a border that places the object at y 0 instead of 3.
  p_v->deserialize("pos-x:3,pos-y:3,view_border:yes,view_location:0,");
  EXPECT_FALSE(p_v->getBorder()) << "only true is true";
  EXPECT_EQ(p_v->getLocation(), ov::ViewObjectLocation::TOP_LEFT);
  EXPECT_EQ(p_v->getPosition().getY(), 0) << "the top row without a border";

  std::vector<std::string> messages = logged(0, [&] { p_v->deserialize("view_location:12,"); });
  EXPECT_EQ(messages, std::vector<std::string>{
                          "ViewObject::setLocation(): Warning! Location out of range (12). Ignored."});
  EXPECT_EQ(p_v->getLocation(), ov::ViewObjectLocation::TOP_LEFT);
}

TEST_F(ViewAttributesTest, ViewObjectSaysWhatItReadsAndWhichFlagsItLooksAt) {
  auto* p_v = new ViewObject;
  // Clears the flags of the new object, so that the later serialize("") shows just what
  // deserialize() marked.
  p_v->serialize("ALL");
  EXPECT_EQ(logged(10,
                   [&] {
                     p_v->deserialize("view_string:Lives,view_value:-3,view_color:2,view_draw_value:false,");
                   }),
            (std::vector<std::string>{
                "ViewObject::deserialize(): view_string is Lives",
                "ViewObject::deserialize(): value is -3",
                "ViewObject::deserialize(): color is 2",
                "ViewObject::deserialize(): draw_value is false",
            }));
  EXPECT_EQ(p_v->serialize(""), "view_string:Lives,view_value:-3,view_color:2,") << "draw value sets no flag";
  // The serialize("") above cleared the flags again, so colour is the sole change. The check goes
  // through the flags in order and stops at the first one set, which is why the log ends at 3.
  p_v->setColor(ov::RED);
  bool modified = false;
  EXPECT_EQ(logged(10, [&] { modified = p_v->isModified(); }), (std::vector<std::string>{
                                                                   "ViewObject::isModified(): 0 is false",
                                                                   "ViewObject::isModified(): 1 is false",
                                                                   "ViewObject::isModified(): 2 is false",
                                                                   "ViewObject::isModified(): 3 is true",
                                                               }));
  EXPECT_TRUE(modified);
}

TEST_F(ViewAttributesTest, AButtonAddsItsTwoColours) {
  auto* p_b = new Plain;
  std::string text = p_b->serialize("");
  // Just the end is compared; it also shows that a button starts with view_draw_value false, where
  // a plain ViewObject has true.
  EXPECT_TRUE(endsWith(text, "view_draw_value:false,highlight-color:1,default-color:7,")) << text;
  EXPECT_FALSE(p_b->isModified());
  EXPECT_EQ(p_b->serialize(""), "");
  EXPECT_EQ(p_b->serialize("DEFAULT_COLOR,"), "view_color:7,default-color:7,") << "it contains COLOR, too";

  p_b->setBox(ov::Box(Vector(-2, 0), 4, 1));  // whole numbers: boxes are read back as integers
  auto* p_copy = new Plain;
  // Makes the copy differ from its source beforehand, so that equal texts at the end prove the
  // highlight colour was really overwritten.
  p_copy->setHighlightColor(ov::BLUE);
  EXPECT_EQ(p_copy->deserialize(p_b->serialize("ALL")), 0);
  EXPECT_EQ(p_copy->serialize("ALL"), p_b->serialize("ALL"));
}

TEST_F(ViewAttributesTest, AReadButtonColourIsMarkedEvenWhenUnchanged) {
  auto* p_b = new Plain;
  p_b->serialize("ALL");
  EXPECT_EQ(
      logged(10, [&] { p_b->deserialize("highlight-color:1,default-color:3,"); }),
      (std::vector<std::string>{"Button::deserialize(): color is 1", "Button::deserialize(): color is 3"}));
  EXPECT_EQ(p_b->getDefaultColor(), ov::YELLOW);
  // The highlight colour was 1 already and is listed all the same: reading an attribute marks it
  // without comparing old and new values.
  EXPECT_EQ(p_b->serialize(""), "highlight-color:1,default-color:3,");

  // Changes an attribute of the base class. The button looks at its own two flags first, finds
  // both false and then goes on to the four ViewObject checks, up to the colour at 3.
  p_b->setColor(ov::GREEN);
  EXPECT_EQ(logged(10, [&] { p_b->isModified(); }), (std::vector<std::string>{
                                                        "Button::isModified(): 0 is false",
                                                        "Button::isModified(): 1 is false",
                                                        "ViewObject::isModified(): 0 is false",
                                                        "ViewObject::isModified(): 1 is false",
                                                        "ViewObject::isModified(): 2 is false",
                                                        "ViewObject::isModified(): 3 is true",
                                                    }));
}

}  // namespace
