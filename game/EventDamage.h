#ifndef SEVRA_EVENT_DAMAGE_H
#define SEVRA_EVENT_DAMAGE_H

#include <string>

#include <orvik/core/Event.h>

const std::string DAMAGE_EVENT = "damage";

/// A hit of `amount` hit points, handed straight to the target character's handler.
class EventDamage : public ov::Event {
 public:
  explicit EventDamage(int amount = 0);
  int getAmount() const;

 private:
  int amount;
};

#endif
