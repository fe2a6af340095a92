#pragma once
// The fixture's subsystem c.
