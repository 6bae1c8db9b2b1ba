// The one instance of the value-entry state.
#include "entry/entryState.h"

EntryState entry;
