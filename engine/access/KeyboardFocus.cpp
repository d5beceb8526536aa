/*
 * Turns Tab, Enter and Space into focus moves and made-up mouse clicks on buttons. `takeKey` is
 * the entry: it decides whether a key is consumed, then calls `moveFocus` or `press`. The focus is
 * stored as an object id and looked up again in a freshly gathered list at each use, so no pointer
 * to a button is kept between calls.
 */
#include <orvik/access/KeyboardFocus.h>

#include <algorithm>

#include <orvik/access/AnnounceManager.h>
#include <orvik/core/Config.h>
#include <orvik/core/EventKeyboard.h>
#include <orvik/core/EventMouse.h>
#include <orvik/core/ObjectListIterator.h>
#include <orvik/display/Button.h>
#include <orvik/input/InputManager.h>
#include <orvik/world/WorldManager.h>

namespace ov {

namespace {

// Two buttons at the same corner compare false both ways, as sorting requires; the stable sort
// then leaves them in the order the world listed them.
bool readsBefore(const Button* p_one, const Button* p_other) {
  Vector one = p_one->getDrawnBox().getCorner();
  Vector other = p_other->getDrawnBox().getCorner();
  if (one.getY() != other.getY())
    return one.getY() < other.getY();
  return one.getX() < other.getX();
}

bool isPress(const EventKeyboard& keyboard_event) {
  return keyboard_event.getKeyboardAction() == KeyboardAction::KEY_PRESSED;
}

}  // namespace

KeyboardFocus& KeyboardFocus::getInstance() {
  static KeyboardFocus instance;
  return instance;
}

bool KeyboardFocus::takeKey(const EventKeyboard& keyboard_event, bool shift) {
  if (!Config::getInstance().getKeyboardFocus())
    return false;
  const bool down = keyboard_event.getKeyboardAction() != KeyboardAction::KEY_RELEASED;
  switch (keyboard_event.getKey()) {
    case KeyboardKey::LEFT_SHIFT:
      // Only noted here: returning false lets the game see the Shift key as well.
      left_shift = down;
      return false;
    case KeyboardKey::RIGHT_SHIFT:
      right_shift = down;
      return false;
    case KeyboardKey::TAB:
      if (buttonsOnScreen().empty())
        return false;
      // Other actions on the key, such as its release, are consumed without effect, so the game
      // does not receive part of a keystroke.
      if (isPress(keyboard_event))
        moveFocus(shift || left_shift || right_shift ? -1 : 1);
      return true;
    case KeyboardKey::ENTER:
    case KeyboardKey::SPACE: {
      Button* p_focused = getFocused();
      if (!p_focused)
        return false;
      if (isPress(keyboard_event))
        press(*p_focused);
      return true;
    }
    default:
      return false;
  }
}

std::vector<Button*> KeyboardFocus::buttonsOnScreen() {
  std::vector<Button*> buttons;
  ObjectList active = WorldManager::getInstance().getAllObjects();
  for (ObjectListIterator it(&active); !it.isDone(); it.next()) {
    Button* p_button = dynamic_cast<Button*>(it.currentObject());
    if (p_button && p_button->isVisible() && !p_button->getViewString().empty())
      buttons.push_back(p_button);
  }
  std::stable_sort(buttons.begin(), buttons.end(), readsBefore);
  return buttons;
}

Button* KeyboardFocus::getFocused() const {
  if (focused_id < 0)
    return nullptr;
  for (Button* p_button : buttonsOnScreen())
    if (p_button->getId() == focused_id)
      return p_button;
  return nullptr;
}

bool KeyboardFocus::getFocusedCell(Vector& cell) const {
  const Button* p_focused = getFocused();
  if (!p_focused)
    return false;
  Box drawn = p_focused->getDrawnBox();
  cell = drawn.getCorner();
  // A border takes up one row and one column, so the label begins one cell further right and down.
  if (p_focused->getBorder())
    cell = cell + Vector(1, 1);
  return true;
}

void KeyboardFocus::setFocused(Button* p_button) {
  // The old button must be looked up before `focused_id` changes, since `getFocused` searches by
  // that id.
  if (Button* p_old = getFocused())
    p_old->setFocused(false);
  focused_id = p_button ? p_button->getId() : -1;
  if (!p_button)
    return;
  p_button->setFocused(true);
  // Interrupting keeps quick tabbing from piling up labels: the newest one replaces those still
  // waiting.
  announce(p_button->getViewString(), AnnounceMode::INTERRUPT);
}

// There must be a button on the screen, or the index below has nothing to point at; `takeKey`
// checks this first.
void KeyboardFocus::moveFocus(int step) {
  std::vector<Button*> buttons = buttonsOnScreen();
  auto found = std::find(buttons.begin(), buttons.end(), getFocused());
  const int count = static_cast<int>(buttons.size());
  int next;
  // With no focus, Tab starts at the first button and Shift-Tab at the last. Otherwise adding
  // `count` keeps the sum from going negative: among 4 buttons, index 0 with step -1 gives (0 - 1
  // + 4) % 4 = 3.
  if (found == buttons.end())
    next = step > 0 ? 0 : count - 1;
  else
    next = (static_cast<int>(found - buttons.begin()) + step + count) % count;
  setFocused(buttons[next]);
}

void KeyboardFocus::press(const Button& button) {
  Box drawn = button.getDrawnBox();
  EventMouse click;
  click.setMouseAction(MouseAction::CLICKED);
  click.setMouseButton(MouseButton::LEFT);
  // The middle of the drawn box: a button 10 wide and 4 high with its corner at (5, 2) is clicked
  // at (10, 4).
  click.setMousePosition(drawn.getCorner() + Vector(drawn.getHorizontal() / 2, drawn.getVertical() / 2));
  InputManager::getInstance().onEvent(&click);
}

}  // namespace ov
