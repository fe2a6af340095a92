#pragma once
// The fixture's subsystem b.
#include "game/c/C.h"
