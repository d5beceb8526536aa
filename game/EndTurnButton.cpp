/*
 * Turns a click into an end-turn event on the stack, which is enough because the turn finishes
 * before onEvent returns.
 */
#include "EndTurnButton.h"

#include <orvik/world/WorldManager.h>

#include "EventEndTurn.h"

EndTurnButton::EndTurnButton() {
  setViewString("End Turn");
  setHighlightColor(ov::WHITE);
  setDefaultColor(ov::RED);
  setLocation(5, 1.5f);
}

EndTurnButton::~EndTurnButton() = default;

void EndTurnButton::onClick() {
  EventEndTurn end_turn;
  ov::WorldManager::getInstance().onEvent(&end_turn);
}
