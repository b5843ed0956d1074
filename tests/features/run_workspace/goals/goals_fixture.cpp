#include "goals_fixture.h"

// The fixture is header-only; this file lets moc see its gate.
