#include "tests/support/TestEngine.h"
