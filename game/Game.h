#ifndef SEVRA_GAME_H
#define SEVRA_GAME_H

/// Loads the game's twelve sprites, three sounds and title music under their labels; a file
/// that cannot be loaded is reported by the resource manager and left out.
void loadResources();

/// Plays the game in a started engine, as the program does: the splash screen, then, unless
/// the player closed the window during it, the pause key F10, the assets, the title screen and
/// the game loop until the game is over.
void play();

/// Starts a campaign: the phase with the princess and the knight, the move buttons and the
/// end-turn button.
void startBattle();

#endif
