/*
 * Places the button and turns a click into the end of the game.
 */
#include "QuitButton.h"

#include <orvik/core/GameManager.h>

QuitButton::QuitButton() {
  setType("QuitButton");
  setViewString("Quit");
  setLocation(ov::ViewObjectLocation::BOTTOM_RIGHT);
}

void QuitButton::onClick() { ov::GameManager::getInstance().setGameOver(); }
