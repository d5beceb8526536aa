/*
 * Takes a started engine to the title screen and later sets up a campaign. The assets must be
 * loaded before the title screen is created, because its constructor looks up its sprite and music
 * by label. The battle is started later, from the second information page, and needs the phase
 * first, since the move button is built around the phase's princess.
 */
#include "Game.h"

#include <SFML/Graphics/Image.hpp>

#include <orvik/core/Config.h>
#include <orvik/core/GameManager.h>
#include <orvik/core/LogManager.h>
#include <orvik/display/DisplayManager.h>
#include <orvik/resources/ResourceManager.h>
#include <orvik/screens/Pause.h>
#include <orvik/screens/Splash.h>

#include "CharacterButton.h"
#include "GameStart.h"
#include "MenuButton.h"
#include "MenuGuide.h"
#include "Phase.h"

namespace {

const char* const SPRITES[] = {"gamestart", "gameover", "victory", "battlecomplete", "princess", "knight",
                               "confidant", "father",   "sister",  "regent",         "exp1",     "exp2"};
const char* const SOUNDS[] = {"damage", "battlecomplete", "gameover"};

/// False once the player has closed the window, or the terminal is gone: nothing of the game
/// may run after that. A headless game has no window to close and plays on.
bool windowOpen() {
  if (ov::Config::getInstance().getHeadless())
    return true;
  ov::DisplayManager& display_manager = ov::DisplayManager::getInstance();
  if (display_manager.getFrontEnd())
    return !display_manager.isWindowClosed();
  // Without a front end the SFML window decides; a null one counts as closed.
  sf::Window* p_window = display_manager.getInputWindow();
  return p_window && p_window->isOpen();
}

/// The crown beside the window's title and in the task bar.
void showIcon() {
  sf::Window* p_window = ov::DisplayManager::getInstance().getInputWindow();
  sf::Image icon;
  // With no window or an unreadable icon file the game goes on without the icon.
  if (p_window && icon.loadFromFile("sevra.png"))
    p_window->setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}

}  // namespace

void play() {
  ov::LogManager::getInstance().setFlush(true);
  showIcon();
  ov::splash();
  if (!windowOpen())
    return;
  if (sf::Window* p_window = ov::DisplayManager::getInstance().getInputWindow())
    p_window->setMouseCursorVisible(true);
  new ov::Pause(ov::KeyboardKey::F10);
  loadResources();
  new GameStart;
  ov::GameManager::getInstance().run();
}

void loadResources() {
  ov::ResourceManager& resource_manager = ov::ResourceManager::getInstance();
  // The label doubles as the file name: "knight" is read from sprites/knight-spr.txt and is also
  // the name given to setSprite.
  for (const char* label : SPRITES)
    resource_manager.loadSprite(std::string("sprites/") + label + "-spr.txt", label);
  for (const char* label : SOUNDS)
    resource_manager.loadSound(std::string("sounds/") + label + ".wav", label);
  resource_manager.loadMusic("sounds/gamestart.wav", "gamestart");
}

void startBattle() {
  Phase* p_phase = new Phase("Start Sevra's Battles");
  MenuGuide* p_guide = p_phase->getGuide();
  // Nothing was added to the guide before, so this button takes slot 0 and the lookup below finds
  // it.
  p_guide->addButton(new CharacterButton(p_phase->getPrincess()));
  p_guide->getButton(0)->setLocation(2, 8);
}
