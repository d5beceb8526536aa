#ifndef SEVRA_GAME_H
#define SEVRA_GAME_H

/// Loads the game's twelve sprites, three sounds and title music under their labels; a file
/// that cannot be loaded is reported by the resource manager and left out.
void loadResources();

/// Starts a campaign: the phase with the princess and the knight, the move buttons and the
/// end-turn button.
void startBattle();

#endif
