/*
 * Tags a hit with the type that handlers test before casting to read its amount.
 */
#include "EventDamage.h"

EventDamage::EventDamage(int amount) : amount(amount) { setType(DAMAGE_EVENT); }

int EventDamage::getAmount() const { return amount; }
