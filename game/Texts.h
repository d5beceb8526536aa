#ifndef SEVRA_TEXTS_H
#define SEVRA_TEXTS_H

/// Every line of dialogue the game shows and every caption under its characters, by speaker.
///
/// Their wording and spelling are fixed, misspellings included ("Gilded sheild Pprotect",
/// "Yiled you unworthy child"), and so are those of the game's log lines ("Sevra's move after
/// loosing", "addButton() sucess"): players and the tests know them as they stand. Do not
/// correct them.
namespace texts {

namespace princess {
const char* const CAPTION = "Princess Sevra";
const char* const CALIBURN_STRIKES = "Caliburn strikes";
const char* const CALIBURN_INCREASED_STRENGTH = "True Ruler Ability : Caliburn insreased strength";
const char* const EXCALIBUR = "Excalibur";
const char* const GILDED_SHIELD = "Gilded sheild Pprotect";
const char* const THORN_SHIELD = "True Ruler Ability : Thorn Sheild";
const char* const HONORLESS = "Honorless";
const char* const PRIDE_IN_ALL_IVY = "True Ruler Ability: Pride in all Ivy";
const char* const HOLY_LIGHT = "Holy Light";
const char* const DIVINE_RULE = "True Ruler Ability : Divine Rule";
}  // namespace princess

namespace knight {
const char* const CAPTION = "Little Knight";
const char* const RAIN_OF_ARROWS = "Rain of arrows";
const char* const WE_ARE_BUT_CHILDREN = "We are but children.... fighting";
const char* const ARE_YOU_HONORLESS = "Are you honorless";
const char* const NOT_OUR_SAVIOR = "You are not our savior...";
}  // namespace knight

namespace confidant {
const char* const CAPTION = "Beguile Confidant";
const char* const BEAUTIFUL_SHIELD = "That shield of yours is beautiful like tall stems of rose";
const char* const NO_LONGER_NEED_ME = "You no longer need me, huh?";
const char* const FOR_THE_BEST = "That's for the best";
const char* const BETRAYED = "Betrayed you say, I can't believe you";
}  // namespace confidant

namespace father {
const char* const CAPTION = "Ghost of Father";
const char* const WOE_IS_ME = "Woe is me, Dead king of an unkempt garden";
const char* const LIGHT_SHOWER = "Can a light shower groawth on me";
const char* const WOE_IS_YOU = "Woe is you sprout in a garden not yours";
const char* const SLAY_THE_WEEDS = "Will you be the one to slay the weeds of youthful sprouts";
const char* const HAVE_I_FAILED_YOU = "Have I failed you...I'm sorry";
}  // namespace father

namespace sister {
const char* const CAPTION = "Raile the Magic Warrior";
const char* const NEVER_TREATED_LIKE_THE_FLOWER = "I was never treated like the flower you are";
const char* const THOSE_AROUND_ME = "I'll use those around me and strike";
const char* const COME_LITTLE_SISTER = "Come, little sister";
const char* const CAN_YOU_HANDLE_THIS = "Can you handle this, sister?!";
const char* const YOU_DARE_TRICK_ME = "You dare trick me, me who waters your sprout!";
}  // namespace sister

namespace regent {
const char* const CAPTION = "Hallowed Regent";
const char* const YIELD = "Yiled you unworthy child";
const char* const FATHOM_MY_POWER = "How can you fathom what a child, fathom my power";
const char* const PERPETUAL_DAMAGE = "Perpetual damage to drain the youth and aquire the crops I want";
const char* const FAMINE = "Famine deicmate the youth";
}  // namespace regent

/// What the screens drawn as pictures say, for players who hear them.
namespace spoken {
const char* const TITLE = "Princess Sevra. Press P to play, Q to quit.";
const char* const GUIDE_MOVES =
    "Sevra's four moves. Caliburn: a sword strike for 30, or for 60 after Honorless; each Caliburn raises or "
    "lowers her guard, and while it is up the blows she takes lose a tenth of their force. Gilded Shield: the "
    "next blow against her is halved, and a third of it is thrown back. Honorless: a low blow for 5 that "
    "readies her next Caliburn for 60. Holy Light: heals her by 50. Before the last battle each move does "
    "more. Press C for the next page, Q to quit.";
const char* const GUIDE_KEYS =
    "How to play. Each turn, choose one of Sevra's moves, then End Turn: Sevra acts, then her foe answers. "
    "Tab and Shift Tab move between the buttons, Enter or Space presses the one you are on. Her wounds carry "
    "over from one battle to the next; five foes await. F10 pauses. Press P to start the battle, Q to quit.";
const char* const BATTLE_BEGINS = "Battle %d begins";
const char* const VICTORY = "Victory";
const char* const DEFEAT = "Defeat";
}  // namespace spoken

/// The lines shown alone in the middle of the screen between battles.
namespace phase {
const char* const BEFORE_THE_REGENT[] = {
    "Sister",
    "You're no longer a baby green to be harvested...",
    "When you face him",
    "The future is made by seeds of the past and... ",
};
const char* const NEW_BATTLE = "New Battle!!!";
}  // namespace phase

}  // namespace texts

#endif
