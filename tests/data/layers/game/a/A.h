#pragma once
// The fixture's subsystem a: it includes b, with the spacing a hand-written include may have.
  #  include  "game/b/B.h"
