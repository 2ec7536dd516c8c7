#include "editing/commands.h"
